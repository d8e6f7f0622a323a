#include "shell/environment.h"

#include <windows.h>

#include <cwchar>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

constexpr DWORD CommandBufferSize = 522;  // characters, as many as the bytes an ANSI read offered

// The default value of a key, or "" when the key cannot be opened, the query fails or the value
// does not fit the buffer. The value's type is not checked. It is read in UTF-16: an installer
// for ANSI programs wrote it in its code page and Windows keeps it as UTF-16, and a folder named
// outside the ANSI code page (a user's folder in another script) is read whole only so.
std::string ReadDefaultValue(HKEY root, const char* subKey) {
  HKEY key;
  // Read access is enough, and all a standard user gets for machine-wide keys.
  if (RegOpenKeyExW(root, Wide(subKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string();
  wchar_t buffer[CommandBufferSize] = {};
  DWORD size = sizeof buffer;
  LONG rc = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return std::string();
  buffer[CommandBufferSize - 1] = L'\0';
  return Utf8Of(buffer, wcsnlen(buffer, size / sizeof(wchar_t)));
}

bool IsWindowsNtFamily() {
  // GetVersion's high bit is clear on the NT family and set on Windows 9x.
  return (GetVersion() & 0x80000000u) == 0;
}

}  // namespace

std::string FolderFromOpenCommand(const std::string& command) {
  std::string kept = command;
  size_t percent = command.find("%1");
  if (percent != std::string::npos) kept = command.substr(0, percent + 1);
  size_t start = (!kept.empty() && kept[0] == '"') ? 1 : 0;
  size_t end = kept.find('|', start);  // the separator scan stops at a '|'
  if (end == std::string::npos) end = kept.size();
  size_t lastSeparator = std::string::npos;
  for (size_t i = start; i < end; ++i)
    if (kept[i] == '\\' || kept[i] == '/') lastSeparator = i;
  if (lastSeparator == std::string::npos) return std::string();
  return kept.substr(start, lastSeparator + 1 - start);
}

std::string FindPureBasicFolder() {
  struct Place {
    HKEY root;
    const char* key;
  };
  static const Place ntPlaces[] = {
      {HKEY_CLASSES_ROOT, "Applications\\PureBasic.exe\\shell\\open\\command"},
      {HKEY_CURRENT_USER, "Software\\Classes\\PureBasic.exe\\shell\\open\\command"},
  };
  static const Place w9xPlaces[] = {
      {HKEY_LOCAL_MACHINE, "Software\\Classes\\PureBasic.exe\\shell\\open\\command"},
  };
  const Place* first = IsWindowsNtFamily() ? ntPlaces : w9xPlaces;
  size_t count = IsWindowsNtFamily() ? 2 : 1;
  for (size_t i = 0; i < count; ++i) {
    std::string folder = FolderFromOpenCommand(ReadDefaultValue(first[i].root, first[i].key));
    if (!folder.empty()) return folder;
  }
  return std::string();
}

std::vector<std::string> SplitParameters(const std::string& arguments) {
  std::vector<std::string> parameters;
  size_t i = 0;
  while (i < arguments.size()) {
    if (arguments[i] == ' ') {
      ++i;
      continue;
    }
    if (arguments[i] == '"') {
      size_t close = arguments.find('"', i + 1);
      if (close == std::string::npos) close = arguments.size();
      parameters.push_back(arguments.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      size_t blank = arguments.find(' ', i);
      if (blank == std::string::npos) blank = arguments.size();
      parameters.push_back(arguments.substr(i, blank - i));
      i = blank;
    }
  }
  return parameters;
}

unsigned long HostWindowFromArguments(const std::string& arguments) {
  std::vector<std::string> parameters = SplitParameters(arguments);
  if (parameters.empty() || parameters[0] != "Ozmire") return 0;
  if (parameters.size() < 2) return 0;
  return static_cast<unsigned long>(ReadDecimal(parameters[1]));
}

namespace {

// Where the parameter that begins at or after `from` ends: after its closing quote, or at the
// next blank.
size_t EndOfParameter(const std::string& text, size_t from) {
  if (from < text.size() && text[from] == '"') {
    size_t close = text.find('"', from + 1);
    return close == std::string::npos ? text.size() : close + 1;
  }
  size_t blank = text.find(' ', from);
  return blank == std::string::npos ? text.size() : blank;
}

size_t SkipBlanks(const std::string& text, size_t from) {
  while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
  return from;
}

}  // namespace

std::string ArchiveFromArguments(const std::string& arguments) {
  size_t at = SkipBlanks(arguments, 0);
  std::vector<std::string> parameters = SplitParameters(arguments);
  if (!parameters.empty() && parameters[0] == "Ozmire") {
    for (int skipped = 0; skipped < 2; ++skipped) at = SkipBlanks(arguments, EndOfParameter(arguments, at));
  }
  std::string rest = Trim(arguments.substr(at), " \t");
  if (!rest.empty() && rest[0] == '"') {
    size_t close = rest.find('"', 1);
    return rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return rest;
}

std::string ArgumentsAfterProgram(const std::string& commandLine) {
  size_t at = SkipBlanks(commandLine, 0);
  return commandLine.substr(SkipBlanks(commandLine, EndOfParameter(commandLine, at)));
}
