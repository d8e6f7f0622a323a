#include "platform/code_pages.h"

#include <memory>
#include <new>

std::string ConvertCodePage(const std::string& text, UINT from, UINT to, DWORD toFlags) {
  if (text.empty()) return std::string();
  int inLength = static_cast<int>(text.size());
  int wideLength = MultiByteToWideChar(from, 0, text.data(), inLength, nullptr, 0);
  if (wideLength <= 0) return std::string();
  std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[static_cast<size_t>(wideLength)]);
  if (!wide) return std::string();
  MultiByteToWideChar(from, 0, text.data(), inLength, wide.get(), wideLength);
  int length = WideCharToMultiByte(to, toFlags, wide.get(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(to, toFlags, wide.get(), wideLength, &result[0], length, nullptr, nullptr);
  return result;
}
