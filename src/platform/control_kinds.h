// The kinds of control Quillbox's windows are made of, each with its class and styles, and the
// control tables that MainWindow and the Options window are created from.
#pragma once
#include <windows.h>

#include <cstddef>

enum class ControlKind {
  Panel,         // borderless child window holding other controls
  Button,        // flat push button
  Edit,
  ReadOnlyEdit,
  GroupBox,
  CheckBox,
  FirstRadio,    // first radio button of a group
  Radio,
  Tree,
  List,          // single-column report list
  VirtualList,   // report list with a header whose owner gives the rows' texts as they are drawn
  Progress,
  Code,          // the editing component
  Label,         // static text
};

constexpr wchar_t PanelClassName[] = L"QuillboxPanel";

// One row of a window's control table. Creation order is Tab order; a panel becomes the parent
// of the rows after it. Positions are in the client area of the window or of that panel, in
// pixels at 96 DPI; a window at another DPI gets them scaled to it.
struct ControlSpec {
  int number;
  ControlKind kind;
  const char* text;  // UTF-8
  int x, y, width, height;
};

// Creates every control of the table in window, in order, each of its kind's class and styles,
// as a Unicode window at its row's place scaled to dpi, with the dialog font of that DPI, its
// number as its Win32 identifier (GWL_ID). Rows that cannot be created
// are left out.
void CreateControlsFromTable(HWND window, const ControlSpec* table, size_t count, int dpi);
template <size_t N>
void CreateControlsFromTable(HWND window, const ControlSpec (&table)[N], int dpi) {
  CreateControlsFromTable(window, table, N, dpi);
}
// Puts the table's existing controls in window back to their rows' places scaled to dpi, with the dialog
// font of that DPI: a window laid out again at another scale.
void PlaceControlsFromTable(HWND window, const ControlSpec* table, size_t count, int dpi);
template <size_t N>
void PlaceControlsFromTable(HWND window, const ControlSpec (&table)[N], int dpi) {
  PlaceControlsFromTable(window, table, N, dpi);
}
