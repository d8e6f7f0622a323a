// The operations every window and control shares, as one small class that the control
// wrappers build on. A wrapper holds only the handle; sending to a control that does not
// exist does nothing and reads 0. A window's text goes in and out only here.
#pragma once
#include <windows.h>

#include <string>

class Window {
 public:
  explicit Window(HWND handle) : handle_(handle) {}
  HWND Handle() const { return handle_; }
  bool Exists() const { return handle_ && IsWindow(handle_); }

  std::string Text() const;  // "" when the window does not exist
  void SetText(const std::string& text) const { SetWindowTextA(handle_, text.c_str()); }
  void Show(bool shown) const { ShowWindow(handle_, shown ? SW_SHOW : SW_HIDE); }
  bool IsVisible() const { return IsWindowVisible(handle_) != FALSE; }
  void Enable(bool enabled) const { EnableWindow(handle_, enabled ? TRUE : FALSE); }
  void SetFont(HFONT font) const { SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }
  // Redrawing off while many changes are made, on again afterwards.
  void SetRedraw(bool redraw) const { SendMessageA(handle_, WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }
  void Invalidate() const { InvalidateRect(handle_, nullptr, TRUE); }

 protected:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(handle_, message, wParam, lParam);
  }
  template <typename T>
  LRESULT SendPointer(UINT message, WPARAM wParam, T* pointer) const {
    return SendMessageA(handle_, message, wParam, reinterpret_cast<LPARAM>(pointer));
  }

 private:
  HWND handle_;
};

// Whether window is container or lies inside it (false when either is missing).
bool IsWithinWindow(HWND window, HWND container);
