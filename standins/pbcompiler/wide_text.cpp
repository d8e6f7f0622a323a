/*
 * Turns byte strings into UTF-16 and back with the Win32 conversion calls, and reads files by wide
 * path; a conversion asks for the size first and then fills a string of that size.
 */
#include "wide_text.h"

#include <windows.h>

namespace {

// An empty text counts as converted, because the API fails on a length of zero. ok turns false
// when the bytes cannot be converted, which lets WideFromSource tell the two empty results apart.
std::wstring Widened(UINT codePage, DWORD flags, const std::string& text, bool& ok) {
  ok = true;
  if (text.empty()) return std::wstring();
  int n = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  ok = n > 0;
  if (!ok) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), &out[0], n);
  return out;
}

}  // namespace

std::wstring WideFromAnsi(const std::string& text) {
  bool ok = false;
  return Widened(CP_ACP, 0, text, ok);
}

std::wstring WideFromSource(const std::string& text) {
  bool ok = false;
  // Without MB_ERR_INVALID_CHARS malformed bytes would be replaced silently and the ANSI fallback
  // would not run.
  std::wstring wide = Widened(CP_UTF8, MB_ERR_INVALID_CHARS, text, ok);
  return ok ? wide : WideFromAnsi(text);
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
  return out;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  char block[65536];
  DWORD got = 0;
  // A successful read of zero bytes is the end of the file; a failed read leaves ok false, with
  // the part read so far in bytes.
  bool ok = true;
  while ((ok = ReadFile(file, block, sizeof block, &got, nullptr) != 0) && got > 0) bytes.append(block, got);
  CloseHandle(file);
  return ok;
}
