// Not built yet.
#include "codeview/search.h"

std::vector<std::string> SearchResults;
std::string NormalizeSearchText(const std::string& t) { return t; }
int SearchArchive(const std::string&, const std::string&, bool, bool) { return 0; }
int FindInCodeView(const std::string&, bool) { return -1; }
std::string AnsiToUtf8(const std::string& t) { return t; }
int FindBytes(const char*, int, const std::string&) { return 0; }
int FindBytesNoCase(const char*, int, const std::string&) { return 0; }
