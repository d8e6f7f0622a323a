// The list-view control (ResultsList, FavoritesList), one message per call.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/window.h"

class ListView : public Window {
 public:
  using Window::Window;
  int ItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
  // The first item after `start` (-1: from the top) with the LVNI_* flags; -1 when none.
  int NextItem(int start, UINT flags) const { return static_cast<int>(Send(LVM_GETNEXTITEM, start, flags)); }
  void SetItemState(int item, LVITEMA& state) const { SendPointer(LVM_SETITEMSTATE, item, &state); }
  int InsertItem(LVITEMA& item) const { return static_cast<int>(SendPointer(LVM_INSERTITEMA, 0, &item)); }
  int ItemText(int item, LVITEMA& text) const { return static_cast<int>(SendPointer(LVM_GETITEMTEXTA, item, &text)); }
  bool DeleteItem(int item) const { return Send(LVM_DELETEITEM, item) != 0; }
  bool DeleteAllItems() const { return Send(LVM_DELETEALLITEMS) != 0; }
  int InsertColumn(int column, LVCOLUMNA& spec) const {
    return static_cast<int>(SendPointer(LVM_INSERTCOLUMNA, column, &spec));
  }
  void SetColumnWidth(int column, int width) const { Send(LVM_SETCOLUMNWIDTH, column, width); }
  void SetExtendedStyle(DWORD mask, DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style); }
  // rect.left carries the LVIR_* part on the way in.
  bool ItemRect(int item, RECT& rect) const { return SendPointer(LVM_GETITEMRECT, item, &rect) != 0; }
  void Scroll(int dx, int dy) const { Send(LVM_SCROLL, dx, dy); }
};
