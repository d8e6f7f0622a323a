#include "platform/list_rows.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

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

void EnableRowTips(HWND list) { ListView(list).SetExtendedStyle(LVS_EX_INFOTIP, LVS_EX_INFOTIP); }

int InfoTipRow(const NMHDR* header) {
  if (!header) return -1;
  if (header->code == LVN_GETINFOTIPA) return reinterpret_cast<const NMLVGETINFOTIPA*>(header)->iItem;
  if (header->code == LVN_GETINFOTIPW) return reinterpret_cast<const NMLVGETINFOTIPW*>(header)->iItem;
  return -1;
}

void SetInfoTipText(NMHDR* header, const std::string& text) {
  if (!header) return;
  // The text replaces what the list put there (the row's own text when it is cut off).
  if (header->code == LVN_GETINFOTIPA) {
    NMLVGETINFOTIPA* tip = reinterpret_cast<NMLVGETINFOTIPA*>(header);
    if (!tip->pszText || tip->cchTextMax <= 0) return;
    size_t length = std::min(text.size(), static_cast<size_t>(tip->cchTextMax - 1));
    std::memcpy(tip->pszText, text.data(), length);
    tip->pszText[length] = '\0';
  } else if (header->code == LVN_GETINFOTIPW) {
    NMLVGETINFOTIPW* tip = reinterpret_cast<NMLVGETINFOTIPW*>(header);
    if (!tip->pszText || tip->cchTextMax <= 0) return;
    std::wstring wide(text.size(), L'\0');  // never more UTF-16 units than ANSI bytes
    int converted = text.empty() ? 0
                                 : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                                       static_cast<int>(wide.size()));
    size_t length = std::min(static_cast<size_t>(converted), static_cast<size_t>(tip->cchTextMax - 1));
    std::wmemcpy(tip->pszText, wide.data(), length);
    tip->pszText[length] = L'\0';
  }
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
