// The progress bar (SearchProgressBar).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/window.h"

class ProgressBar : public Window {
 public:
  using Window::Window;
  // PBM_SETRANGE32 takes full 32-bit limits, where the older PBM_SETRANGE would cut them to 16
  // bits.
  void SetRange(int low, int high) const { Send(PBM_SETRANGE32, low, high); }
  void SetPosition(int position) const { Send(PBM_SETPOS, position); }
};
