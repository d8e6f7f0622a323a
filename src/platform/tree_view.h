// The tree-view control (ArchiveTree), one message per call.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/window.h"

class TreeView : public Window {
 public:
  using Window::Window;
  int Count() const { return static_cast<int>(Send(TVM_GETCOUNT)); }
  // The item in that TVGN_* relation to item; nullptr when there is none.
  HTREEITEM NextItem(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(SendPointer(TVM_GETNEXTITEM, relation, item));
  }
  HTREEITEM Root() const { return NextItem(nullptr, TVGN_ROOT); }
  HTREEITEM Selection() const { return NextItem(nullptr, TVGN_CARET); }
  bool Select(HTREEITEM item) const { return SendPointer(TVM_SELECTITEM, TVGN_CARET, item) != 0; }
  void Expand(HTREEITEM item, UINT action) const { SendPointer(TVM_EXPAND, action, item); }
  void EnsureVisible(HTREEITEM item) const { SendPointer(TVM_ENSUREVISIBLE, 0, item); }
  // Appends an item with that text (UTF-8) and data as the last child of parent (TVI_ROOT: a root item).
  HTREEITEM AppendItem(HTREEITEM parent, const std::string& text, LPARAM data) const;
  // The item's text (UTF-8), of any length; "" when there is no such item.
  std::string ItemText(HTREEITEM item) const;
  LPARAM ItemData(HTREEITEM item) const;  // 0 when there is no such item
  bool GetItem(TVITEMW& item) const { return SendPointer(TVM_GETITEMW, 0, &item) != 0; }
  bool DeleteAllItems() const { return SendPointer(TVM_DELETEITEM, 0, TVI_ROOT) != 0; }
};
