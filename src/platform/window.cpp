#include "platform/window.h"

std::string Window::Text() const {
  if (!Exists()) return std::string();
  int length = GetWindowTextLengthA(handle_);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(handle_, &text[0], static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

bool IsWithinWindow(HWND window, HWND container) {
  return window && container && (window == container || IsChild(container, window));
}
