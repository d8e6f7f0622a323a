#include "platform/code_pages.h"

#include "platform/text.h"

namespace {

// Text this long never reaches a conversion (the callers hold names, paths and search words).
bool FitsInt(size_t length) { return length < 0x7FFFFFFF / 4; }

}  // namespace

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty() || !FitsInt(utf8.size())) return std::wstring();
  int length = static_cast<int>(utf8.size());
  int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], wideLength);
  return wide;
}

std::string Utf8Of(const wchar_t* text, size_t length) {
  if (!text || length == 0 || !FitsInt(length)) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &utf8[0], n, nullptr, nullptr);
  return utf8;
}

std::string FromCodePage(const std::string& bytes, UINT from) {
  if (bytes.empty() || !FitsInt(bytes.size())) return std::string();
  if (from == CP_UTF8) return bytes;
  int length = static_cast<int>(bytes.size());
  int wideLength = MultiByteToWideChar(from, 0, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::string();
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(from, 0, bytes.data(), length, &wide[0], wideLength);
  return Utf8Of(wide);
}

bool ToCodePage(const std::string& utf8, UINT to, std::string& out) {
  out.clear();
  if (utf8.empty()) return true;
  if (to == CP_UTF8) {
    out = utf8;
    return true;
  }
  std::wstring wide = Wide(utf8);
  if (wide.empty()) return false;
  int wideLength = static_cast<int>(wide.size());
  BOOL lost = FALSE;
  int n = WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  out.assign(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &out[0], n, nullptr, &lost);
  // A sequence that was not UTF-8 arrived as U+FFFD, which the ANSI and OEM code pages lack.
  return !lost;
}

std::string ExactlyInCodePage(const std::string& utf8, UINT to) {
  std::string out;
  return ToCodePage(utf8, to, out) ? out : std::string();
}

std::string LowerCaseText(const std::string& utf8) {
  // ASCII letters have no other mapping: most names need no conversion.
  if (!HasNonAsciiByte(utf8.data(), utf8.size())) return LowerAscii(utf8);
  std::wstring wide = Wide(utf8);
  if (wide.empty()) return utf8;
  CharLowerBuffW(&wide[0], static_cast<DWORD>(wide.size()));
  return Utf8Of(wide);
}

bool IsDoubleByteCodePage(UINT codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

int CharacterSetOfCodePage(UINT codePage) {
  CHARSETINFO info = {};
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(codePage)), &info, TCI_SRCCODEPAGE))
    return ANSI_CHARSET;
  return static_cast<int>(info.ciCharset);
}
