/*
 * Writes and reads the bar's fields as UTF-8, converting to and from the wide text its messages
 * carry.
 */
#include "platform/status_bar.h"

#include <vector>

#include "platform/code_pages.h"

void StatusBarControl::SetPartText(int part, const std::string& text) const {
  std::wstring wide = Wide(text);
  SendPointer(SB_SETTEXTW, part, wide.c_str());
}

std::string StatusBarControl::PartText(int part) const {
  // The reply's low word is the length without the closing zero, hence the extra element.
  std::vector<wchar_t> buffer(static_cast<size_t>(LOWORD(Send(SB_GETTEXTLENGTHW, part))) + 1, L'\0');
  SendPointer(SB_GETTEXTW, part, buffer.data());
  buffer.back() = L'\0';
  return Utf8Of(buffer.data(), wcslen(buffer.data()));
}
