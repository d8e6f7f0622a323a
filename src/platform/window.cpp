/*
 * Carries window text between UTF-8 and the system's UTF-16, looks up windows within others, and
 * holds back the drawing of a group of windows for as long as an object lives.
 */
#include "platform/window.h"

#include "platform/code_pages.h"

std::string Window::Text() const {
  if (!Exists()) return std::string();
  int length = GetWindowTextLengthW(handle_);
  // One more for the terminator, so even an empty text has a buffer; the copied count below leaves
  // it out.
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  int copied = GetWindowTextW(handle_, &text[0], static_cast<int>(text.size()));
  return Utf8Of(text.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void Window::SetText(const std::string& text) const { SetWindowTextW(handle_, Wide(text).c_str()); }

bool IsWithinWindow(HWND window, HWND container) {
  // IsChild is false for a window and itself, hence the comparison.
  return window && container && (window == container || IsChild(container, window));
}

namespace {
struct NumberSearch {
  int number;
  HWND found;
};
BOOL CALLBACK MatchNumber(HWND child, LPARAM search) {
  auto* s = reinterpret_cast<NumberSearch*>(search);
  // TRUE goes on to the next child, FALSE ends the search at the first match.
  if (GetDlgCtrlID(child) != s->number) return TRUE;
  s->found = child;
  return FALSE;
}
}  // namespace

HWND ChildOfNumber(HWND window, int number) {
  NumberSearch search = {number, nullptr};
  // With a null parent EnumChildWindows would go through the top-level windows instead.
  if (window) EnumChildWindows(window, MatchNumber, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

DeferredDrawing::DeferredDrawing(std::initializer_list<Window> windows) {
  for (const Window& window : windows) {
    // Reads the window's own style bit; IsWindowVisible would also be false under a hidden parent.
    if (!window.Exists() || !(GetWindowLongW(window.Handle(), GWL_STYLE) & WS_VISIBLE)) continue;
    window.SetRedraw(false);
    deferred_.push_back(window.Handle());
  }
}

DeferredDrawing::~DeferredDrawing() {
  for (HWND window : deferred_) {
    // A window may have been destroyed since the constructor ran.
    if (!IsWindow(window)) continue;
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    // The frame too: the scroll bars changed with the text.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
}
