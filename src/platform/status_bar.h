// A status bar of text fields. MainWindow's has one; the code below the shell that reports how
// its work goes is handed it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/window.h"

class StatusBarControl : public Window {
 public:
  using Window::Window;
  void SetPartText(int part, const std::string& text) const;  // UTF-8
  std::string PartText(int part) const;
  // Fits the bar to its parent's new size.
  void Resize() const { Send(WM_SIZE); }
};
