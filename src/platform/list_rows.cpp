#include "platform/list_rows.h"

#include "platform/list_view.h"

void SetUpSingleColumnList(HWND list) {
  ListView(list).SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 100;
  column.pszText = const_cast<char*>("");
  ListView(list).InsertColumn(0, column);
  FitListColumn(list);
}

void FitListColumn(HWND list) { ListView(list).SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER); }

void InsertListRow(HWND list, int index, const std::string& text) {
  LVITEMA row = {};
  row.mask = LVIF_TEXT;
  row.iItem = index;
  row.pszText = const_cast<char*>(text.c_str());
  ListView(list).InsertItem(row);
}

int ListRowCount(HWND list) { return list ? ListView(list).ItemCount() : 0; }

int SelectedListRow(HWND list) { return list ? ListView(list).NextItem(-1, LVNI_SELECTED) : -1; }

void SelectListRow(HWND list, int row) {
  LVITEMA state = {};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ListView(list).SetItemState(row, state);
}

std::vector<std::string> ListRowTexts(HWND list) {
  // Rows hold archive paths; a path longer than Windows allows never reaches a list.
  std::vector<std::string> rows;
  std::vector<char> buffer(32768);
  for (int i = 0, n = ListRowCount(list); i < n; ++i) {
    LVITEMA row = {};
    row.pszText = buffer.data();
    row.cchTextMax = static_cast<int>(buffer.size());
    buffer[0] = '\0';
    ListView(list).ItemText(i, row);
    rows.emplace_back(buffer.data());
  }
  return rows;
}

void ScrollListToItem(HWND list, int index) {
  ListView view(list);
  if (!view.Exists()) return;
  RECT item = {};
  item.left = LVIR_BOUNDS;
  if (!view.ItemRect(0, item)) return;
  int itemHeight = item.bottom - item.top;
  view.Scroll(0, -ListRowCount(list) * itemHeight);
  view.Scroll(0, index * itemHeight);
}
