// Tree nodes by display-order index, on trees filled by LoadArchive and on trees built by hand.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "archive/catalogue.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "support/archive_ui.h"
#include "settings/settings_state.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// Display order the slow way: every node before its children, children in order.
void Walk(HWND tree, HTREEITEM first, std::vector<HTREEITEM>& out) {
  for (HTREEITEM at = first; at; at = TreeView_GetNextSibling(tree, at)) {
    out.push_back(at);
    Walk(tree, TreeView_GetChild(tree, at), out);
  }
}

std::vector<HTREEITEM> DisplayOrder(HWND tree) {
  std::vector<HTREEITEM> items;
  Walk(tree, TreeView_GetRoot(tree), items);
  return items;
}

void ExpectIndexesMatchTheWalk(HWND tree) {
  std::vector<HTREEITEM> items = DisplayOrder(tree);
  ASSERT_EQ(TreeItemCount(tree), static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(TreeItemAt(tree, static_cast<int>(i)), items[i]) << i;
    EXPECT_EQ(TreeIndexOf(tree, items[i]), static_cast<int>(i)) << i;
  }
  EXPECT_EQ(TreeItemAt(tree, static_cast<int>(items.size())), nullptr);
  EXPECT_EQ(TreeItemAt(tree, -1), nullptr);
}

class TreeItemsTest : public ::testing::Test {
 protected:
  void LoadExample() {
    Settings.Option_TreeOrder = 1;  // the byte order, for which the indexes below are worked out
    std::string path = folder / "t.zip";
    zipfix::Write(path, {zipfix::Stored("Root.pb", "r"), zipfix::Stored("A/B/C/deep.pb", "d"),
                         zipfix::Stored("A/B/side.pb", "s"), zipfix::Stored("A/top.pb", "t"),
                         zipfix::Stored("Z/z.pb", "z"), zipfix::Stored("Z/B/top.pb", "t2")});
    LoadArchive(ui.window, path);
  }
  ArchiveUi ui;
  TestFolder folder;
};

TEST_F(TreeItemsTest, LoadedTreeIndexesFollowDisplayOrder) {
  LoadExample();
  ASSERT_EQ(TreeItemCount(ui.tree), 11);
  ExpectIndexesMatchTheWalk(ui.tree);
  EXPECT_EQ(TreeItemText(ui.tree, TreeItemAt(ui.tree, 3)), "C");
  EXPECT_EQ(TreeItemDepth(ui.tree, TreeItemAt(ui.tree, 4)), 3);
  EXPECT_EQ(TreeItemText(ui.tree, TreeItemAt(ui.tree, 10)), "z.pb");
  // Each template node is found by its whole path, not by its file name.
  EXPECT_EQ(NodeOfEntry(ui.tree, EntryRef{"A\\top.pb"}), TreeItemAt(ui.tree, 6));
  EXPECT_EQ(NodeOfEntry(ui.tree, EntryRef{"Z/B/top.pb"}), TreeItemAt(ui.tree, 9));
  EXPECT_EQ(NodeOfEntry(ui.tree, EntryRef{"top.pb"}), nullptr);
}

TEST_F(TreeItemsTest, ChangedTreeIsWalkedAgain) {
  LoadExample();
  HTREEITEM z = TreeItemAt(ui.tree, 7);
  ASSERT_EQ(TreeItemText(ui.tree, z), "Z");
  AppendTreeNode(ui.tree, z, "added.pb");  // after the recorded last node
  ExpectIndexesMatchTheWalk(ui.tree);
  TreeView_DeleteItem(ui.tree, TreeItemAt(ui.tree, 2));  // folder B and what it holds
  ExpectIndexesMatchTheWalk(ui.tree);
  EXPECT_EQ(TreeItemText(ui.tree, TreeItemAt(ui.tree, 2)), "top.pb");
}

TEST_F(TreeItemsTest, HandBuiltTreeAndSelection) {
  HTREEITEM a = AppendTreeNode(ui.tree, TVI_ROOT, "a");
  AppendTreeNode(ui.tree, a, "a1");
  HTREEITEM b = AppendTreeNode(ui.tree, TVI_ROOT, "b");
  HTREEITEM b1 = AppendTreeNode(ui.tree, b, "b1");
  AppendTreeNode(ui.tree, b1, "b11");
  ExpectIndexesMatchTheWalk(ui.tree);
  EXPECT_EQ(TreeSelectedIndex(ui.tree), -1);
  TreeSelectIndex(ui.tree, 4);
  EXPECT_EQ(TreeSelectedIndex(ui.tree), 4);
  EXPECT_EQ(TreeItemText(ui.tree, TreeView_GetSelection(ui.tree)), "b11");
  TreeSelectIndex(ui.tree, 99);
  EXPECT_EQ(TreeSelectedIndex(ui.tree), 4);
  // Texts longer than the first buffer come back whole, as long as a name can be.
  for (size_t length : {1022, 1023, 1024, 3000, 0xFFFF}) {
    std::string text(length, 't');
    EXPECT_EQ(TreeItemText(ui.tree, AppendTreeNode(ui.tree, TVI_ROOT, text)), text) << length;
  }
  ClearTree(ui.tree);
  EXPECT_EQ(TreeItemCount(ui.tree), 0);
  EXPECT_EQ(TreeSelectedIndex(ui.tree), -1);
  EXPECT_EQ(TreeItemText(ui.tree, nullptr), "");
  EXPECT_EQ(TreeItemCount(nullptr), 0);
}

TEST_F(TreeItemsTest, ExpandWholeTreeAndCollapseTopLevel) {
  HWND tree = ui.tree;
  auto add = [&](HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  };
  HTREEITEM graphics = add(TVI_ROOT, "Graphics");
  HTREEITEM lib = add(graphics, "Lib");
  HTREEITEM deep = add(lib, "Deep");
  add(deep, "Draw.pbi");
  HTREEITEM network = add(TVI_ROOT, "Network");
  add(network, "Http.pb");
  auto expanded = [&](HTREEITEM item) { return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };

  ExpandWholeTree(tree);
  for (HTREEITEM item : {graphics, lib, deep, network}) EXPECT_TRUE(expanded(item));
  CollapseTopLevel(tree);
  EXPECT_FALSE(expanded(graphics));
  EXPECT_FALSE(expanded(network));
  EXPECT_TRUE(expanded(lib));  // deeper items keep their state for the next expand
  EXPECT_TRUE(expanded(deep));

  ExpandWholeTree(nullptr);  // no control: nothing happens
  CollapseTopLevel(nullptr);
}

}  // namespace
