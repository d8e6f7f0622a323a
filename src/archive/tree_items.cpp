/*
 * Turns display-order positions into tree-view nodes and back by following child, sibling and
 * parent links. Such a walk sends messages for every node it passes, so RecordTreeOrder can store
 * a finished order that serves lookups in both directions. RecordFor checks that record against
 * the control before each use and drops it on a mismatch; lookups then walk again until a new
 * order is recorded.
 */
#include "archive/tree_items.h"

#include <vector>

#include "archive/archive_state.h"
#include "platform/tree_view.h"

namespace {

HTREEITEM Next(HWND tree, HTREEITEM item, UINT relation) { return TreeView(tree).NextItem(item, relation); }

// The node after item in display order, or nullptr after the last one.
HTREEITEM NextInDisplayOrder(HWND tree, HTREEITEM item) {
  if (HTREEITEM child = Next(tree, item, TVGN_CHILD)) return child;
  // Without a child, climbs until the node or an ancestor has a next sibling: after a folder's
  // last leaf comes whatever follows that folder.
  for (HTREEITEM at = item; at; at = Next(tree, at, TVGN_PARENT))
    if (HTREEITEM sibling = Next(tree, at, TVGN_NEXT)) return sibling;
  return nullptr;
}

const TreeOrderRecord* RecordFor(HWND tree) {
  if (!tree || tree != RecordedTreeOrder.tree) return nullptr;
  const std::vector<HTREEITEM>& items = RecordedTreeOrder.items;
  // A few messages, so that a lookup stays cheap: same count, same first node, and the last
  // recorded node still last (no child, no sibling after it).
  bool matches = static_cast<size_t>(TreeItemCount(tree)) == items.size() &&
                 (items.empty() || (items.front() == Next(tree, nullptr, TVGN_ROOT) &&
                                    !Next(tree, items.back(), TVGN_CHILD) && !Next(tree, items.back(), TVGN_NEXT)));
  if (!matches) RecordedTreeOrder = TreeOrderRecord();
  return matches ? &RecordedTreeOrder : nullptr;
}

// The node's text read into buffer; `whole` is false when it filled the buffer and may be cut.
std::string TextOfNode(HWND tree, HTREEITEM item, std::vector<char>& buffer, bool& whole) {
  TVITEMA data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = buffer.data();
  data.cchTextMax = static_cast<int>(buffer.size());
  buffer[0] = '\0';
  whole = true;
  if (!TreeView(tree).GetItem(data) || !data.pszText) return std::string();
  std::string text(data.pszText);
  // The control may point pszText at storage of its own, which this buffer cannot cut. In the
  // buffer, 1023 bytes of 1024 leave no spare byte, so the text counts as possibly cut.
  whole = data.pszText != buffer.data() || text.size() + 1 < buffer.size();
  return text;
}

}  // namespace

int TreeItemCount(HWND tree) { return tree ? TreeView(tree).Count() : 0; }

HTREEITEM TreeItemAt(HWND tree, int index) {
  if (index < 0 || !tree) return nullptr;
  if (const TreeOrderRecord* order = RecordFor(tree))
    return static_cast<size_t>(index) < order->items.size() ? order->items[index] : nullptr;
  HTREEITEM item = Next(tree, nullptr, TVGN_ROOT);
  // An index past the last node runs item down to nullptr, which is then the result.
  for (int i = 0; item && i < index; ++i) item = NextInDisplayOrder(tree, item);
  return item;
}

int TreeIndexOf(HWND tree, HTREEITEM item) {
  if (!item || !tree) return -1;
  if (const TreeOrderRecord* order = RecordFor(tree)) {
    auto found = order->indexOf.find(item);
    return found == order->indexOf.end() ? -1 : found->second;
  }
  int index = 0;
  for (HTREEITEM at = Next(tree, nullptr, TVGN_ROOT); at; at = NextInDisplayOrder(tree, at), ++index)
    if (at == item) return index;
  return -1;
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
  if (!tree || !item) return std::string();
  // Most names are short; a zip record holds names of up to 65,535 bytes.
  std::vector<char> buffer(1024);
  bool whole = true;
  std::string text = TextOfNode(tree, item, buffer, whole);
  if (whole) return text;
  // 65,536 bytes: the longest zip name and its closing zero.
  buffer.assign(0x10000, '\0');
  return TextOfNode(tree, item, buffer, whole);
}

LPARAM TreeItemData(HWND tree, HTREEITEM item) {
  if (!tree || !item) return 0;
  TVITEMA data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  // A failed read gives 0, the same as a node whose stored value is 0.
  return TreeView(tree).GetItem(data) ? data.lParam : 0;
}

int TreeSelectedIndex(HWND tree) { return tree ? TreeIndexOf(tree, TreeView(tree).Selection()) : -1; }

void TreeSelectIndex(HWND tree, int index) {
  if (HTREEITEM item = TreeItemAt(tree, index)) TreeView(tree).Select(item);
}

// A root node has depth 0, and so does a null item.
int TreeItemDepth(HWND tree, HTREEITEM item) {
  int depth = 0;
  for (HTREEITEM at = item ? Next(tree, item, TVGN_PARENT) : nullptr; at; at = Next(tree, at, TVGN_PARENT)) ++depth;
  return depth;
}

HTREEITEM AppendTreeNode(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  // Siblings keep the order in which they are appended.
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.lParam = data;
  return TreeView(tree).InsertItem(insert);
}

void ClearTree(HWND tree) {
  if (!tree) return;
  // Deleting the nodes invalidates their handles, so what was recorded for this tree goes first.
  if (tree == RecordedTreeOrder.tree) RecordedTreeOrder = TreeOrderRecord();
  if (tree == TreeCatalogue.tree) TreeCatalogue = LoadedCatalogue();
  TreeView view(tree);
  view.SetRedraw(false);
  view.DeleteAllItems();
  view.SetRedraw(true);
  view.Invalidate();
}

// The items must be in display order, since each one's position becomes its index.
void RecordTreeOrder(HWND tree, std::vector<HTREEITEM> items) {
  RecordedTreeOrder = TreeOrderRecord();
  if (!tree) return;
  RecordedTreeOrder.tree = tree;
  RecordedTreeOrder.indexOf.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) RecordedTreeOrder.indexOf.emplace(items[i], static_cast<int>(i));
  // Moved only now, because the loop above still reads the handles.
  RecordedTreeOrder.items = std::move(items);
}
