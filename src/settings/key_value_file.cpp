// Not built yet.
#include "settings/key_value_file.h"

bool KeyValueFile::Open(const std::string&) { return false; }
void KeyValueFile::Load(std::string) {}
bool KeyValueFile::SelectGroup(const std::string&) { return false; }
int KeyValueFile::ReadNumber(const std::string&, int d) const { return d; }
std::string KeyValueFile::ReadString(const std::string&, const std::string& d) const { return d; }
bool KeyValueFile::HasKey(const std::string&) const { return false; }
const KeyValueFile::Line* KeyValueFile::FindKey(const std::string&) const { return nullptr; }
