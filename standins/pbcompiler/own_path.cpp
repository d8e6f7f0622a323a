/*
 * Finds the running program's path and converts it to ANSI only if no character is lost. OwnPath
 * tries the long path first, then the short one, and gives "" when neither converts.
 */
#include "own_path.h"

#include <windows.h>

#include <vector>

namespace {

// The path in the ANSI code page, "" when a character has no exact counterpart there.
std::string ExactlyAnsi(const std::wstring& path) {
  if (path.empty()) return std::string();
  BOOL lossy = FALSE;
  // This call measures the length and also reports through lossy any character without a
  // counterpart; best-fit lookalikes would name a different file.
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), static_cast<int>(path.size()), nullptr, 0,
                              nullptr, &lossy);
  if (n <= 0 || lossy) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), static_cast<int>(path.size()), &out[0], n, nullptr,
                      nullptr);
  return out;
}

}  // namespace

std::string OwnPath() {
  std::vector<wchar_t> buffer(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::wstring path(buffer.data(), n < buffer.size() ? n : 0);
  std::string ansi = ExactlyAnsi(path);
  if (!ansi.empty()) return ansi;
  DWORD shortLength = GetShortPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  return ExactlyAnsi(std::wstring(buffer.data(), shortLength < buffer.size() ? shortLength : 0));
}

// Without any separator in the path, npos + 1 wraps to 0 and the folder is "".
std::string OwnFolder() {
  std::string path = OwnPath();
  return path.substr(0, path.find_last_of("\\/") + 1);
}
