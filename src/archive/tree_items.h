// ArchiveTree addressed the way Quillbox does: nodes by their index in display order
// (every node, expanded or not, in tree order from the top).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

int TreeItemCount(HWND tree);
HTREEITEM TreeItemAt(HWND tree, int index);   // nullptr when out of range
int TreeIndexOf(HWND tree, HTREEITEM item);   // -1 when not found
std::string TreeItemText(HWND tree, HTREEITEM item);
int TreeSelectedIndex(HWND tree);             // -1 when none
void TreeSelectIndex(HWND tree, int index);
