#include "settings/key_value_file.h"

#include <windows.h>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Case-insensitive in the C locale, as _stricmp compares: only A-Z fold.
bool SameName(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

HANDLE OpenForReading(const std::string& path) {
  // Read and write access when the file allows it, else read-only; others may read meanwhile.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) return file;
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

bool KeyValueFile::Open(const std::string& path) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= MaxFileSize;
  std::string bytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes.empty() || ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(ok ? read : 0);
  }
  CloseHandle(file);
  if (!ok) return false;
  Load(std::move(bytes));
  return true;
}

void KeyValueFile::Load(std::string bytes) {
  lines_.clear();
  groupStart_ = -1;
  size_t pos = 0;
  utf8_ = StartsWithUtf8Mark(bytes.data(), bytes.size(), Utf8MarkLength);
  if (utf8_) pos = Utf8MarkLength;
  while (pos < bytes.size()) {
    while (pos < bytes.size() && IsLineEnd(bytes[pos])) ++pos;
    size_t end = pos;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    size_t start = pos;
    while (start < end && IsBlank(bytes[start])) ++start;
    pos = end;
    if (start == end || bytes[start] == ';') continue;
    std::string text = bytes.substr(start, end - start);
    Line line;
    if (text[0] == '[') {
      line.isGroup = true;
      line.key = text.substr(1, text.find(']') - 1);  // to the "]" or the end of the line
    } else {
      size_t equals = text.find('=');
      line.key = TrimEnd(text.substr(0, equals), " \t");
      if (equals != std::string::npos) {
        size_t valueStart = text.find_first_not_of(" \t", equals + 1);
        if (valueStart != std::string::npos) line.value = text.substr(valueStart);
      }
    }
    lines_.push_back(std::move(line));
  }
}

std::string KeyValueFile::NameAsInFile(const std::string& name) const {
  return utf8_ ? ConvertCodePage(name, CP_ACP, CP_UTF8) : name;
}

bool KeyValueFile::SelectGroup(const std::string& group) {
  std::string wanted = NameAsInFile(group);
  groupStart_ = -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].isGroup && SameName(lines_[i].key, wanted)) {
      groupStart_ = static_cast<int>(i + 1);
      return true;
    }
  }
  return false;
}

const KeyValueFile::Line* KeyValueFile::FindKey(const std::string& key) const {
  if (groupStart_ < 0) return nullptr;
  std::string wanted = NameAsInFile(key);
  for (size_t i = static_cast<size_t>(groupStart_); i < lines_.size() && !lines_[i].isGroup; ++i)
    if (SameName(lines_[i].key, wanted)) return &lines_[i];
  return nullptr;
}

int KeyValueFile::ReadNumber(const std::string& key, int defaultValue) const {
  const Line* line = FindKey(key);
  return line ? static_cast<int>(ReadDecimal(line->value)) : defaultValue;
}

std::string KeyValueFile::ReadString(const std::string& key, const std::string& defaultValue) const {
  const Line* line = FindKey(key);
  if (!line) return defaultValue;
  std::string value = TrimEnd(line->value, " \t");
  return utf8_ ? ConvertCodePage(value, CP_UTF8, CP_ACP) : value;
}

bool KeyValueFile::HasKey(const std::string& key) const { return FindKey(key) != nullptr; }

std::vector<std::string> KeyValueFile::KeysOfGroup() const {
  std::vector<std::string> keys;
  if (groupStart_ < 0) return keys;
  for (size_t i = static_cast<size_t>(groupStart_); i < lines_.size() && !lines_[i].isGroup; ++i)
    keys.push_back(lines_[i].key);
  return keys;
}
