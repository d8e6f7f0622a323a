#include "platform/tree_view.h"

#include <vector>

#include "platform/code_pages.h"

namespace {

// The item's text read into buffer; `whole` is false when it filled the buffer and may be cut.
std::string TextInto(const TreeView& view, HTREEITEM item, std::vector<wchar_t>& buffer, bool& whole) {
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = buffer.data();
  data.cchTextMax = static_cast<int>(buffer.size());
  buffer[0] = L'\0';
  whole = true;
  if (!view.GetItem(data) || !data.pszText) return std::string();
  size_t length = data.pszText == buffer.data() ? wcsnlen(buffer.data(), buffer.size()) : wcslen(data.pszText);
  whole = data.pszText != buffer.data() || length + 1 < buffer.size();
  return Utf8Of(data.pszText, length);
}

}  // namespace

HTREEITEM TreeView::AppendItem(HTREEITEM parent, const std::string& text, LPARAM data) const {
  std::wstring wide = Wide(text);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = &wide[0];  // never written to; an empty text still has its terminator
  insert.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(SendPointer(TVM_INSERTITEMW, 0, &insert));
}

std::string TreeView::ItemText(HTREEITEM item) const {
  if (!item) return std::string();
  // Most names are short; a zip record holds names of up to 65,535 bytes.
  std::vector<wchar_t> buffer(1024);
  bool whole = true;
  std::string text = TextInto(*this, item, buffer, whole);
  if (whole) return text;
  buffer.assign(0x10000, L'\0');
  return TextInto(*this, item, buffer, whole);
}

LPARAM TreeView::ItemData(HTREEITEM item) const {
  if (!item) return 0;
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  return GetItem(data) ? data.lParam : 0;
}
