#include "platform/tree_view.h"

#include "platform/code_pages.h"

HTREEITEM TreeView::AppendItem(HTREEITEM parent, const std::string& text) const {
  std::wstring wide = Wide(text);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = &wide[0];  // never written to; an empty text still has its terminator
  return reinterpret_cast<HTREEITEM>(SendPointer(TVM_INSERTITEMW, 0, &insert));
}

std::string TreeView::ItemText(HTREEITEM item) const {
  if (!item) return std::string();
  // Item texts are file and folder names, which Windows keeps below 260 characters.
  wchar_t buffer[1024] = {};
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = buffer;
  data.cchTextMax = static_cast<int>(sizeof buffer / sizeof buffer[0]);
  if (!SendPointer(TVM_GETITEMW, 0, &data) || !data.pszText) return std::string();
  buffer[sizeof buffer / sizeof buffer[0] - 1] = L'\0';
  return Utf8Of(data.pszText, wcslen(data.pszText));
}
