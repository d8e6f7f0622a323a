// The tooltip control that gives MainWindow's glyph buttons their texts.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/code_pages.h"
#include "platform/window.h"

class Tooltips : public Window {
 public:
  using Window::Window;
  // A tip with that text (UTF-8) for control, which lies in parent; the tooltip watches its mouse.
  bool AddTool(HWND parent, HWND control, const std::string& text) const {
    std::wstring wide = Wide(text);
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // every field set here; comctl32 6 and 5 take it (5 refuses the full size)
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = &wide[0];
    return SendPointer(TTM_ADDTOOLW, 0, &tool) != 0;
  }
};
