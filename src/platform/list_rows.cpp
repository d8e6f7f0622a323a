#include "platform/list_rows.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/code_pages.h"
#include "platform/list_view.h"

void SetUpSingleColumnList(HWND list) {
  ListView(list).SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  ListView(list).InsertUntitledColumn(0, 100);
  FitListColumn(list);
}

void FitListColumn(HWND list) { ListView(list).SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER); }

void InsertListRow(HWND list, int index, const std::string& text) { ListView(list).InsertRow(index, text); }

void AppendListRows(HWND list, const std::vector<std::string>& rows) {
  ListView view(list);
  if (!view.Exists()) return;
  view.SetRedraw(false);
  int next = view.ItemCount();
  for (const std::string& row : rows) view.InsertRow(next++, row);
  // Again now that the rows may have brought a vertical scroll bar: the column keeps filling the
  // list instead of growing a horizontal one.
  FitListColumn(list);
  view.SetRedraw(true);
  view.Invalidate();
}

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

void EnableRowTips(HWND list) { ListView(list).SetExtendedStyle(LVS_EX_INFOTIP, LVS_EX_INFOTIP); }

int InfoTipRow(const NMHDR* header) {
  if (!header) return -1;
  if (header->code == LVN_GETINFOTIPA) return reinterpret_cast<const NMLVGETINFOTIPA*>(header)->iItem;
  if (header->code == LVN_GETINFOTIPW) return reinterpret_cast<const NMLVGETINFOTIPW*>(header)->iItem;
  return -1;
}

void SetInfoTipText(NMHDR* header, const std::string& text) {
  if (!header) return;
  // The text (UTF-8) replaces what the list put there (the row's own text when it is cut off).
  // Quillbox's windows are Unicode ones, so the list asks in UTF-16; an ANSI parent would get ANSI.
  if (header->code == LVN_GETINFOTIPA) {
    NMLVGETINFOTIPA* tip = reinterpret_cast<NMLVGETINFOTIPA*>(header);
    if (!tip->pszText || tip->cchTextMax <= 0) return;
    std::string ansi;
    ToCodePage(text, CP_ACP, ansi);
    size_t length = std::min(ansi.size(), static_cast<size_t>(tip->cchTextMax - 1));
    std::memcpy(tip->pszText, ansi.data(), length);
    tip->pszText[length] = '\0';
  } else if (header->code == LVN_GETINFOTIPW) {
    NMLVGETINFOTIPW* tip = reinterpret_cast<NMLVGETINFOTIPW*>(header);
    if (!tip->pszText || tip->cchTextMax <= 0) return;
    std::wstring wide = Wide(text);
    size_t length = std::min(wide.size(), static_cast<size_t>(tip->cchTextMax - 1));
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
