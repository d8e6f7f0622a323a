// The list-view control (ResultsList, FavoritesList), one message per call.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/window.h"

class ListView : public Window {
 public:
  using Window::Window;
  int ItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
  // The first item after `start` (-1: from the top) with the LVNI_* flags; -1 when none.
  int NextItem(int start, UINT flags) const { return static_cast<int>(Send(LVM_GETNEXTITEM, start, flags)); }
  void SetItemState(int item, LVITEMW& state) const { SendPointer(LVM_SETITEMSTATE, item, &state); }
  // Inserts a row with that text (UTF-8) in the first column at index; its index, -1 on failure.
  int InsertRow(int index, const std::string& text) const;
  // The first column's text of the row (UTF-8); "" when there is no such row.
  std::string RowText(int item) const;
  bool DeleteItem(int item) const { return Send(LVM_DELETEITEM, item) != 0; }
  bool DeleteAllItems() const { return Send(LVM_DELETEALLITEMS) != 0; }
  // Inserts a column without a title, of that width.
  int InsertUntitledColumn(int column, int width) const;
  // Inserts a column with a title (UTF-8), of that width.
  int InsertColumn(int column, const std::string& title, int width) const;
  int ColumnWidth(int column) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, column)); }
  // The number of rows of a list whose owner gives their texts (LVS_OWNERDATA); rows already
  // drawn stay and the list does not scroll.
  void SetVirtualRowCount(size_t count) const {
    Send(LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  }
  void SetColumnWidth(int column, int width) const { Send(LVM_SETCOLUMNWIDTH, column, width); }
  void SetExtendedStyle(DWORD mask, DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style); }
  // rect.left carries the LVIR_* part on the way in.
  bool ItemRect(int item, RECT& rect) const { return SendPointer(LVM_GETITEMRECT, item, &rect) != 0; }
  // Scrolls as little as needed to show the item whole.
  void EnsureVisible(int item) const { Send(LVM_ENSUREVISIBLE, item, FALSE); }
  void Scroll(int dx, int dy) const { Send(LVM_SCROLL, dx, dy); }
};
