/*
 * Turns a control kind into a window class with its styles and creates the child window from them.
 * CreateKindControl looks the kind up through ClassOfKind, adds the styles common to every
 * control, sets the font and enters the window in the control registry, where Control(number)
 * finds it from then on.
 */
#include "shell/control_kinds.h"

#include <commctrl.h>

#include "shell/controls.h"

namespace {

struct ControlClass {
  const char* className;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle;
};

ControlClass ClassOfKind(ControlKind kind) {
  const DWORD button = BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP | WS_GROUP;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
  switch (kind) {
    case ControlKind::Panel: return {PanelClassName, 0, WS_EX_CONTROLPARENT};  // Tab walks into panels
    case ControlKind::Button: return {"Button", button, 0};
    case ControlKind::Edit: return {"Edit", edit, 0};
    case ControlKind::ReadOnlyEdit: return {"Edit", edit | ES_READONLY, 0};
    case ControlKind::GroupBox: return {"Button", BS_GROUPBOX | WS_GROUP, 0};
    case ControlKind::CheckBox: return {"Button", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0};
    case ControlKind::FirstRadio: return {"Button", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0};
    // No WS_GROUP here: Windows takes the radio buttons from one WS_GROUP control up to the next
    // as one group, so these must be created straight after their FirstRadio to exclude each
    // other.
    case ControlKind::Radio: return {"Button", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case ControlKind::Tree:
      return {WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::List:
      // LVS_SHAREIMAGELISTS keeps the list from destroying its image lists along with itself;
      // whoever made them still owns them.
      return {WC_LISTVIEWA,
              LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_NOCOLUMNHEADER | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::Progress: return {PROGRESS_CLASSA, PBS_SMOOTH, 0};
    case ControlKind::Code: return {"Scintilla", 0, WS_EX_CLIENTEDGE};
    case ControlKind::Label: return {"Static", WS_GROUP, 0};
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return {"Static", 0, 0};
}

}  // namespace

HWND CreateKindControl(HWND parent, int number, ControlKind kind, const char* text, int x, int y, int width,
                       int height) {
  ControlClass cls = ClassOfKind(kind);
  // For a child window the menu argument carries its identifier. Creation fails when the class is
  // not registered yet, which the panel and Scintilla classes need beforehand.
  HWND control = CreateWindowExA(cls.exStyle, cls.className, text, WS_CHILD | WS_VISIBLE | cls.style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)),
                                 GetModuleHandleA(nullptr), nullptr);
  if (!control) return nullptr;
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  RegisterControl(number, control);
  return control;
}
