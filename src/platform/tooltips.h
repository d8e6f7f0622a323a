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
  // A tip over a rectangle of parent (client coordinates) instead of over a control: a disabled
  // control gets no mouse messages, so its tip goes to its parent, over its place there. id
  // tells the parent's rectangles apart.
  bool AddRectTool(HWND parent, UINT_PTR id, const RECT& rect, const std::string& text) const {
    std::wstring wide = Wide(text);
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = &wide[0];
    return SendPointer(TTM_ADDTOOLW, 0, &tool) != 0;
  }
  // The rectangle follows its control when the layout has moved it.
  void SetToolRect(HWND parent, UINT_PTR id, const RECT& rect) const {
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = parent;
    tool.uId = id;
    tool.rect = rect;
    SendPointer(TTM_NEWTOOLRECTW, 0, &tool);
  }
};
