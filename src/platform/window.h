// The operations every window and control shares, as one small class that the control
// wrappers build on. A wrapper holds only the handle; sending to a control that does not
// exist does nothing and reads 0. A window's text goes in and out only here, as UTF-8 outside
// and UTF-16 to the system: every window of Quillbox is a Unicode window, and its messages are
// sent as W messages.
#pragma once
#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class Window {
 public:
  explicit Window(HWND handle) : handle_(handle) {}
  HWND Handle() const { return handle_; }
  bool Exists() const { return handle_ && IsWindow(handle_); }

  std::string Text() const;  // "" when the window does not exist
  void SetText(const std::string& text) const;
  void Show(bool shown) const { ShowWindow(handle_, shown ? SW_SHOW : SW_HIDE); }
  bool IsVisible() const { return IsWindowVisible(handle_) != FALSE; }
  void Enable(bool enabled) const { EnableWindow(handle_, enabled ? TRUE : FALSE); }
  void SetFont(HFONT font) const { SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }
  // Redrawing off while many changes are made, on again afterwards.
  void SetRedraw(bool redraw) const { SendMessageW(handle_, WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }
  void Invalidate() const { InvalidateRect(handle_, nullptr, TRUE); }
  SIZE ClientSize() const {
    RECT client = {};
    GetClientRect(handle_, &client);
    return {client.right, client.bottom};
  }

 protected:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(handle_, message, wParam, lParam);
  }
  template <typename T>
  LRESULT SendPointer(UINT message, WPARAM wParam, T* pointer) const {
    return SendMessageW(handle_, message, wParam, reinterpret_cast<LPARAM>(pointer));
  }

 private:
  HWND handle_;
};

// A WM_NOTIFY's structure, copied out of its lParam. Some notifications are packed structures
// (NMLVKEYDOWN, NMTVKEYDOWN) that the sender may put at any address, where reading even their
// header in place is a misaligned access; T must be no larger than what the notification's
// code says the sender passes.
template <typename T>
T NotificationAs(const void* notification) {
  T copy;
  std::memcpy(&copy, notification, sizeof copy);
  return copy;
}

// The window's child, at any depth, whose identifier (GWL_ID) is number; nullptr when none.
HWND ChildOfNumber(HWND window, int number);
// Whether window is container or lies inside it (false when either is missing).
bool IsWithinWindow(HWND window, HWND container);

// While one lives, the given windows draw none of their changes; when it goes they are drawn
// whole with their next paint, in a turn of its own. Under Wine a status bar's text and a view's
// scroll bars are drawn the moment they change, so a text shown with its status lines drew
// three times in one turn. Windows hidden to begin with are left alone (turning the drawing back
// on would show them).
class DeferredDrawing {
 public:
  explicit DeferredDrawing(std::initializer_list<Window> windows);
  ~DeferredDrawing();
  DeferredDrawing(const DeferredDrawing&) = delete;
  DeferredDrawing& operator=(const DeferredDrawing&) = delete;

 private:
  std::vector<HWND> deferred_;
};
