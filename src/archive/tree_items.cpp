// Not built yet.
#include "archive/tree_items.h"

int TreeItemCount(HWND) { return 0; }
HTREEITEM TreeItemAt(HWND, int) { return nullptr; }
int TreeIndexOf(HWND, HTREEITEM) { return -1; }
std::string TreeItemText(HWND, HTREEITEM) { return std::string(); }
int TreeSelectedIndex(HWND) { return -1; }
void TreeSelectIndex(HWND, int) {}
