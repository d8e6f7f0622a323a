#include "platform/list_rows.h"

#include "platform/list_view.h"

void SetUpSingleColumnList(HWND list) {
  ListView(list).SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  ListView(list).InsertUntitledColumn(0, 100);
  FitListColumn(list);
}

void FitListColumn(HWND list) { ListView(list).SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER); }

void InsertListRow(HWND list, int index, const std::string& text) { ListView(list).InsertRow(index, text); }

int ListRowCount(HWND list) { return list ? ListView(list).ItemCount() : 0; }

int SelectedListRow(HWND list) { return list ? ListView(list).NextItem(-1, LVNI_SELECTED) : -1; }

void SelectListRow(HWND list, int row) {
  LVITEMW state = {};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ListView(list).SetItemState(row, state);
}

std::vector<std::string> ListRowTexts(HWND list) {
  std::vector<std::string> rows;
  for (int i = 0, n = ListRowCount(list); i < n; ++i) rows.push_back(ListView(list).RowText(i));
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
