// The tooltip control that gives MainWindow's glyph buttons their texts.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/window.h"

class Tooltips : public Window {
 public:
  using Window::Window;
  bool AddTool(TTTOOLINFOA& tool) const { return SendPointer(TTM_ADDTOOLA, 0, &tool) != 0; }
};
