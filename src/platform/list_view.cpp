/*
 * Sends the list-view messages that carry text, converting from UTF-8 to UTF-16 on the way in and
 * back on the way out. The wide message forms are used, so the text does not depend on the ANSI
 * code page.
 */
#include "platform/list_view.h"

#include <vector>

#include "platform/code_pages.h"

int ListView::InsertRow(int index, const std::string& text) const {
  std::wstring wide = Wide(text);
  LVITEMW row = {};
  row.mask = LVIF_TEXT;
  row.iItem = index;
  // The message is handled before the call returns, so the local string lives long enough.
  row.pszText = &wide[0];
  return static_cast<int>(SendPointer(LVM_INSERTITEMW, 0, &row));
}

std::string ListView::RowText(int item) const {
  // Rows hold archive paths; a path longer than Windows allows never reaches a list.
  std::vector<wchar_t> buffer(32768, L'\0');
  LVITEMW row = {};
  row.pszText = buffer.data();
  row.cchTextMax = static_cast<int>(buffer.size());
  int length = static_cast<int>(SendPointer(LVM_GETITEMTEXTW, item, &row));
  // An empty row and a missing one both end here.
  if (length <= 0) return std::string();
  return Utf8Of(buffer.data(), static_cast<size_t>(length));
}

int ListView::InsertColumn(int column, const std::string& title, int width) const {
  std::wstring wide = Wide(title);
  LVCOLUMNW spec = {};
  spec.mask = LVCF_TEXT | LVCF_WIDTH;
  spec.cx = width;
  spec.pszText = &wide[0];
  return static_cast<int>(SendPointer(LVM_INSERTCOLUMNW, column, &spec));
}

int ListView::InsertUntitledColumn(int column, int width) const { return InsertColumn(column, "", width); }
