/*
 * Turns control tables into child windows and puts those windows back in place when the scale
 * changes. A row's kind selects the window class and styles, and its place is scaled from 96 DPI.
 * Creating and placing share that scaling and the same dialog font, so a window laid out again
 * matches one newly created at that DPI. Creation has to come first, since placing finds the
 * controls by their numbers.
 */
#include "platform/control_kinds.h"

#include <commctrl.h>

#include "platform/code_pages.h"
#include "platform/dpi.h"
#include "platform/fonts.h"
#include "platform/window.h"

namespace {

struct ControlClass {
  const wchar_t* className;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle;
};

ControlClass ClassOfKind(ControlKind kind) {
  // WS_GROUP starts a new group for the arrow keys, which lasts until the next control that has
  // it.
  const DWORD button = BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP | WS_GROUP;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
  switch (kind) {
    case ControlKind::Panel: return {PanelClassName, 0, WS_EX_CONTROLPARENT};  // Tab walks into panels
    case ControlKind::Button: return {L"Button", button, 0};
    case ControlKind::Edit: return {L"Edit", edit, 0};
    case ControlKind::ReadOnlyEdit: return {L"Edit", edit | ES_READONLY, 0};
    case ControlKind::GroupBox: return {L"Button", BS_GROUPBOX | WS_GROUP, 0};
    case ControlKind::CheckBox: return {L"Button", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0};
    case ControlKind::FirstRadio: return {L"Button", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0};
    // Without WS_GROUP it joins the group begun by FirstRadio, and checking one button clears the
    // others there. The group runs on until a row whose kind has WS_GROUP, such as a Label.
    case ControlKind::Radio: return {L"Button", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case ControlKind::Tree:
      return {WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::List:
      // LVS_SHAREIMAGELISTS leaves the image lists alive when the list is destroyed, so whoever
      // made them must free them.
      return {WC_LISTVIEWW,
              LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_NOCOLUMNHEADER | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::VirtualList:
      // With LVS_OWNERDATA the list stores no texts: its parent must answer LVN_GETDISPINFO.
      return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_OWNERDATA | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::Progress: return {PROGRESS_CLASSW, PBS_SMOOTH, 0};
    // The class exists only once the Scintilla library has registered it; before that, creation
    // fails and the row is left out.
    case ControlKind::Code: return {L"Scintilla", WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::Label: return {L"Static", WS_GROUP, 0};
  }
  return {L"Static", 0, 0};
}

RECT PlaceOfRow(const ControlSpec& row, int dpi) { return ScaledRect(row.x, row.y, row.width, row.height, dpi); }

// The one place where a table row becomes a window.
HWND CreateRowControl(HWND parent, const ControlSpec& row, int dpi) {
  ControlClass cls = ClassOfKind(row.kind);
  RECT place = PlaceOfRow(row, dpi);
  HWND control = CreateWindowExW(cls.exStyle, cls.className, Wide(row.text).c_str(), WS_CHILD | WS_VISIBLE | cls.style,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.number)), GetModuleHandleW(nullptr),
                                 nullptr);
  if (!control) return nullptr;
  // A new control draws in the system font until it is given another.
  Window(control).SetFont(DialogFont(dpi));
  return control;
}

}  // namespace

void CreateControlsFromTable(HWND window, const ControlSpec* table, size_t count, int dpi) {
  HWND parent = window;
  for (const ControlSpec* spec = table; spec != table + count; ++spec) {
    // Panels always go directly into the window, never into each other. No row leads back out of a
    // panel, so controls that belong to the window itself must come before the first one.
    HWND owner = spec->kind == ControlKind::Panel ? window : parent;
    HWND control = CreateRowControl(owner, *spec, dpi);
    // If a panel cannot be created, its rows go to the previous parent.
    if (control && spec->kind == ControlKind::Panel) parent = control;
  }
}

void PlaceControlsFromTable(HWND window, const ControlSpec* table, size_t count, int dpi) {
  for (const ControlSpec* spec = table; spec != table + count; ++spec) {
    HWND control = ChildOfNumber(window, spec->number);
    if (!control) continue;
    RECT place = PlaceOfRow(*spec, dpi);
    // Child positions are relative to the control's own parent, so rows inside a panel need no
    // conversion here. SWP_NOZORDER keeps the sibling order, which is also the Tab order.
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Window(control).SetFont(DialogFont(dpi));
  }
}
