// The tree-view control (ArchiveTree), one message per call.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/window.h"

class TreeView : public Window {
 public:
  using Window::Window;
  int Count() const { return static_cast<int>(Send(TVM_GETCOUNT)); }
  // The item in that TVGN_* relation to item; nullptr when there is none.
  HTREEITEM NextItem(HTREEITEM item, UINT relation) const {
    // The relation travels as wParam and the item as lParam; the message's result is the handle
    // itself.
    return reinterpret_cast<HTREEITEM>(SendPointer(TVM_GETNEXTITEM, relation, item));
  }
  // The root and the caret belong to the whole tree, so no starting item is needed.
  HTREEITEM Root() const { return NextItem(nullptr, TVGN_ROOT); }
  HTREEITEM Selection() const { return NextItem(nullptr, TVGN_CARET); }
  // Moves the caret, which also expands collapsed parents of the item and notifies the tree's
  // parent of the change.
  bool Select(HTREEITEM item) const { return SendPointer(TVM_SELECTITEM, TVGN_CARET, item) != 0; }
  void Expand(HTREEITEM item, UINT action) const { SendPointer(TVM_EXPAND, action, item); }
  void EnsureVisible(HTREEITEM item) const { SendPointer(TVM_ENSUREVISIBLE, 0, item); }
  HTREEITEM InsertItem(TVINSERTSTRUCTA& insert) const {
    return reinterpret_cast<HTREEITEM>(SendPointer(TVM_INSERTITEMA, 0, &insert));
  }
  bool GetItem(TVITEMA& item) const { return SendPointer(TVM_GETITEMA, 0, &item) != 0; }
  // TVI_ROOT in place of an item's handle stands for the whole tree.
  bool DeleteAllItems() const { return SendPointer(TVM_DELETEITEM, 0, TVI_ROOT) != 0; }
};
