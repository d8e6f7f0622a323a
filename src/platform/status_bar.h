// The status bar (StatusBar, one text field), and how every layer writes into it: the shell
// registers MainWindow's status bar under its number, and SetStatusText reaches it from anywhere.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/window.h"

class StatusBarControl : public Window {
 public:
  using Window::Window;
  void SetPartText(int part, const char* text) const { SendPointer(SB_SETTEXTA, part, text); }
  int PartTextLength(int part) const { return LOWORD(Send(SB_GETTEXTLENGTHA, part)); }
  void PartText(int part, char* buffer) const { SendPointer(SB_GETTEXTA, part, buffer); }
  // Fits the bar to its parent's new size.
  void Resize() const { Send(WM_SIZE); }
};

// Sets the text of StatusBar's only field; does nothing when there is no status bar.
void SetStatusText(const std::string& text);
// The text of StatusBar's only field ("" when there is none).
std::string StatusText();
