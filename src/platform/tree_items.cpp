/*
 * Turns display-order indexes into tree nodes and back, through the one remembered order when it
 * still fits the tree, else by walking the control. A filler clears the tree, appends its nodes
 * and then hands them to RecordTreeOrder, with later batches going to AppendToTreeOrder. An index
 * lookup between appending a batch and handing it over finds a differing count and drops the
 * record, after which that tree is walked.
 */
#include "platform/tree_items.h"

#include <vector>

#include "platform/platform_state.h"
#include "platform/tree_view.h"

namespace {

HTREEITEM Next(HWND tree, HTREEITEM item, UINT relation) { return TreeView(tree).NextItem(item, relation); }

// The node after item in display order, or nullptr after the last one.
HTREEITEM NextInDisplayOrder(HWND tree, HTREEITEM item) {
  // Preorder: the first child, else the next sibling of the nearest node on the way up that has
  // one. With roots A (children B, C) and D, C has neither child nor sibling, so the climb reaches
  // A and gives D.
  if (HTREEITEM child = Next(tree, item, TVGN_CHILD)) return child;
  for (HTREEITEM at = item; at; at = Next(tree, at, TVGN_PARENT))
    if (HTREEITEM sibling = Next(tree, at, TVGN_NEXT)) return sibling;
  return nullptr;
}

const TreeOrderRecord* RecordFor(HWND tree) {
  // An empty record has a null tree too, so a null handle must be turned away before the
  // comparison.
  if (!tree || tree != tree_items::LastFilledOrder.tree) return nullptr;
  const std::vector<HTREEITEM>& items = tree_items::LastFilledOrder.items;
  // A few messages, so that a lookup stays cheap: same count, same first node, and the last
  // recorded node still last (no child, no sibling after it).
  bool matches = static_cast<size_t>(TreeItemCount(tree)) == items.size() &&
                 (items.empty() || (items.front() == Next(tree, nullptr, TVGN_ROOT) &&
                                    !Next(tree, items.back(), TVGN_CHILD) && !Next(tree, items.back(), TVGN_NEXT)));
  if (!matches) tree_items::LastFilledOrder = TreeOrderRecord();
  return matches ? &tree_items::LastFilledOrder : nullptr;
}

}  // namespace

int TreeItemCount(HWND tree) { return tree ? TreeView(tree).Count() : 0; }

HTREEITEM TreeItemAt(HWND tree, int index) {
  if (index < 0 || !tree) return nullptr;
  if (const TreeOrderRecord* order = RecordFor(tree))
    return static_cast<size_t>(index) < order->items.size() ? order->items[index] : nullptr;
  HTREEITEM item = Next(tree, nullptr, TVGN_ROOT);
  // Index 0 is the root and takes no step; past the last node item becomes null, which ends the
  // loop and is the result.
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

std::string TreeItemText(HWND tree, HTREEITEM item) { return tree ? TreeView(tree).ItemText(item) : std::string(); }

LPARAM TreeItemData(HWND tree, HTREEITEM item) { return tree ? TreeView(tree).ItemData(item) : 0; }

int TreeSelectedIndex(HWND tree) { return tree ? TreeIndexOf(tree, TreeView(tree).Selection()) : -1; }

void TreeSelectIndex(HWND tree, int index) {
  // An index out of range leaves the selection as it was.
  if (HTREEITEM item = TreeItemAt(tree, index)) TreeView(tree).Select(item);
}

int TreeItemDepth(HWND tree, HTREEITEM item) {
  int depth = 0;
  // A null item gives 0, the same as a root node.
  for (HTREEITEM at = item ? Next(tree, item, TVGN_PARENT) : nullptr; at; at = Next(tree, at, TVGN_PARENT)) ++depth;
  return depth;
}

HTREEITEM AppendTreeNode(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
  return TreeView(tree).AppendItem(parent, text, data);
}

void ClearTree(HWND tree) {
  if (!tree) return;
  // The record's handles die with the nodes, so it goes before they do.
  if (tree == tree_items::LastFilledOrder.tree) tree_items::LastFilledOrder = TreeOrderRecord();
  TreeView view(tree);
  view.SetRedraw(false);
  view.DeleteAllItems();
  view.SetRedraw(true);
  // Turning redraw back on does not repaint by itself.
  view.Invalidate();
}

void RecordTreeOrder(HWND tree, std::vector<HTREEITEM> items) {
  tree_items::LastFilledOrder = TreeOrderRecord();
  if (!tree) return;
  tree_items::LastFilledOrder.tree = tree;
  tree_items::LastFilledOrder.indexOf.reserve(items.size());
  // The map is filled before the move below, which empties items. Positions count from 0 and must
  // be in display order.
  for (size_t i = 0; i < items.size(); ++i) tree_items::LastFilledOrder.indexOf.emplace(items[i], static_cast<int>(i));
  tree_items::LastFilledOrder.items = std::move(items);
}

void AppendToTreeOrder(HWND tree, const std::vector<HTREEITEM>& items) {
  TreeOrderRecord& record = tree_items::LastFilledOrder;
  if (!tree || tree != record.tree) return;
  for (HTREEITEM item : items) {
    // The size before push_back is the new node's index: after three recorded nodes the next gets
    // 3.
    record.indexOf.emplace(item, static_cast<int>(record.items.size()));
    record.items.push_back(item);
  }
}

namespace {
// Expanding or collapsing while walking the visible items: a collapsed item hides its
// children, so the collapse walk only meets the top level.
void WalkVisibleItems(HWND tree, UINT action) {
  TreeView view(tree);
  if (!view.Exists()) return;
  view.SetRedraw(false);
  HTREEITEM root = view.Root();
  // The next item is asked for after the action, so children just expanded are visited in turn.
  for (HTREEITEM item = root; item; item = view.NextItem(item, TVGN_NEXTVISIBLE)) view.Expand(item, action);
  // Scrolls back to the top after the walk.
  if (root) view.EnsureVisible(root);
  view.SetRedraw(true);
  view.Invalidate();
}
}  // namespace

void ExpandWholeTree(HWND tree) { WalkVisibleItems(tree, TVE_EXPAND); }

void CollapseTopLevel(HWND tree) { WalkVisibleItems(tree, TVE_COLLAPSE); }
