#include "platform/window.h"

#include "platform/code_pages.h"

std::string Window::Text() const {
  if (!Exists()) return std::string();
  int length = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  int copied = GetWindowTextW(handle_, &text[0], static_cast<int>(text.size()));
  return Utf8Of(text.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void Window::SetText(const std::string& text) const { SetWindowTextW(handle_, Wide(text).c_str()); }

bool IsWithinWindow(HWND window, HWND container) {
  return window && container && (window == container || IsChild(container, window));
}
