// A tree control addressed the way Quillbox does: nodes by their index in display order
// (every node, expanded or not, in tree order from the top).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <unordered_map>
#include <vector>

int TreeItemCount(HWND tree);
HTREEITEM TreeItemAt(HWND tree, int index);   // nullptr when out of range
int TreeIndexOf(HWND tree, HTREEITEM item);   // -1 when not found
std::string TreeItemText(HWND tree, HTREEITEM item);
int TreeSelectedIndex(HWND tree);             // -1 when none
void TreeSelectIndex(HWND tree, int index);

// Number of ancestors of item (0 for a root node).
int TreeItemDepth(HWND tree, HTREEITEM item);
// The value the node carries (its lParam); 0 for none.
LPARAM TreeItemData(HWND tree, HTREEITEM item);
// Appends a node with text and data as the last child of parent (TVI_ROOT for a root node).
HTREEITEM AppendTreeNode(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data = 0);
// Deletes every node, without repainting for each one.
void ClearTree(HWND tree);
// Whoever fills a tree in display order can hand over the nodes it appended, so that index
// lookups need no walk over the tree. The record is dropped as soon as the tree's node count,
// its first node or its last node no longer match; trees without a record are walked.
void RecordTreeOrder(HWND tree, std::vector<HTREEITEM> items);
// The nodes appended after those of the record, for a tree filled in several goes (nothing for
// a tree without the record).
void AppendToTreeOrder(HWND tree, const std::vector<HTREEITEM>& items);

// What RecordTreeOrder keeps of the last tree filled (platform_state.h holds the one record).
struct TreeOrderRecord {
  HWND tree = nullptr;
  std::vector<HTREEITEM> items;
  std::unordered_map<HTREEITEM, int> indexOf;
};
// Expands every item of a tree at every depth.
void ExpandWholeTree(HWND tree);
// Collapses the top-level items of a tree; deeper items keep their state.
void CollapseTopLevel(HWND tree);
