#include "platform/list_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/code_pages.h"
#include "platform/list_view.h"
#include "platform/window.h"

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

int InfoTipRow(const void* notification) {
  if (!notification) return -1;
  UINT code = NotificationAs<NMHDR>(notification).code;
  if (code == LVN_GETINFOTIPA) return NotificationAs<NMLVGETINFOTIPA>(notification).iItem;
  if (code == LVN_GETINFOTIPW) return NotificationAs<NMLVGETINFOTIPW>(notification).iItem;
  return -1;
}

namespace {
// Copies text into a request's buffer of room characters, cut to fit and terminated.
template <typename Char>
void PutBufferText(Char* buffer, int room, const std::basic_string<Char>& text) {
  if (!buffer || room <= 0) return;
  size_t length = std::min(text.size(), static_cast<size_t>(room - 1));
  std::memcpy(buffer, text.data(), length * sizeof(Char));
  buffer[length] = Char();
}
}  // namespace

void SetInfoTipText(const void* notification, const std::string& text) {
  if (!notification) return;
  // The text (UTF-8) replaces what the list put there (the row's own text when it is cut off).
  // Quillbox's windows are Unicode ones, so the list asks in UTF-16; an ANSI parent would get ANSI.
  UINT code = NotificationAs<NMHDR>(notification).code;
  if (code == LVN_GETINFOTIPA) {
    NMLVGETINFOTIPA tip = NotificationAs<NMLVGETINFOTIPA>(notification);
    std::string ansi;
    ToCodePage(text, CP_ACP, ansi);
    PutBufferText(tip.pszText, tip.cchTextMax, ansi);
  } else if (code == LVN_GETINFOTIPW) {
    NMLVGETINFOTIPW tip = NotificationAs<NMLVGETINFOTIPW>(notification);
    PutBufferText(tip.pszText, tip.cchTextMax, Wide(text));
  }
}

bool DisplayTextRequest(const void* notification, int& row, int& column) {
  if (!notification) return false;
  UINT code = NotificationAs<NMHDR>(notification).code;
  if (code != LVN_GETDISPINFOW && code != LVN_GETDISPINFOA) return false;
  // The item part has the same layout in both forms up to the text's buffer.
  LVITEMW item = NotificationAs<NMLVDISPINFOW>(notification).item;
  if (!(item.mask & LVIF_TEXT)) return false;
  row = item.iItem;
  column = item.iSubItem;
  return true;
}

void SetDisplayText(const void* notification, const std::string& text) {
  if (!notification) return;
  UINT code = NotificationAs<NMHDR>(notification).code;
  if (code == LVN_GETDISPINFOA) {
    LVITEMA item = NotificationAs<NMLVDISPINFOA>(notification).item;
    std::string ansi;
    ToCodePage(text, CP_ACP, ansi);
    PutBufferText(item.pszText, item.cchTextMax, ansi);
  } else if (code == LVN_GETDISPINFOW) {
    LVITEMW item = NotificationAs<NMLVDISPINFOW>(notification).item;
    PutBufferText(item.pszText, item.cchTextMax, Wide(text));
  }
}

int ClickedColumn(const void* notification) {
  if (!notification || NotificationAs<NMHDR>(notification).code != LVN_COLUMNCLICK) return -1;
  return NotificationAs<NMLISTVIEW>(notification).iSubItem;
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
