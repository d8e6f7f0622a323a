/*
 * Wraps the window messages that set up, fill, select in and read a one-column list view. Row
 * numbers are 0-based, and -1 stands for no selection. The count and selection queries accept a
 * null list, so ListRowTexts returns no rows for one.
 */
#include "shell/list_rows.h"

#include <commctrl.h>

void SetUpSingleColumnList(HWND list) {
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 100;
  column.pszText = const_cast<char*>("");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  FitListColumn(list);
}

// As the only column it is stretched to the list's remaining width, which replaces the provisional
// 100.
void FitListColumn(HWND list) { SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER); }

void InsertListRow(HWND list, int index, const std::string& text) {
  LVITEMA row = {};
  row.mask = LVIF_TEXT;
  row.iItem = index;
  row.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
}

int ListRowCount(HWND list) { return list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0; }

int SelectedListRow(HWND list) {
  return list ? static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

// The row must not be -1, which the control takes as every item.
void SelectListRow(HWND list, int row) {
  LVITEMA state = {};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

std::vector<std::string> ListRowTexts(HWND list) {
  // Rows hold archive paths; a path longer than Windows allows never reaches a list.
  std::vector<std::string> rows;
  std::vector<char> buffer(32768);
  for (int i = 0, n = ListRowCount(list); i < n; ++i) {
    LVITEMA row = {};
    row.pszText = buffer.data();
    row.cchTextMax = static_cast<int>(buffer.size());
    // Emptied each time, so a failed read adds an empty row and not the text of the row before.
    buffer[0] = '\0';
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row));
    rows.emplace_back(buffer.data());
  }
  return rows;
}
