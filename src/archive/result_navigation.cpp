/*
 * Shows a search result by way of the tree: the row's file name selects a tree item, whose path is
 * then shown. Stepping moves the row before showing it, and searches the shown text last.
 */
#include "archive/result_navigation.h"

#include "archive/tree_items.h"
#include "platform/controls.h"
#include "platform/list_rows.h"
#include "platform/path_text.h"
#include "platform/window.h"

void SelectTreeItemByText(HWND tree, const std::string& text) {
  if (!tree) return;
  Window(tree).SetRedraw(false);
  int index = TreeIndexOfText(tree, text);
  if (index >= 0) TreeSelectIndex(tree, index);
  Window(tree).SetRedraw(true);
}

void ShowSelectedResult(const ResultContext& context) {
  int row = SelectedListRow(Control(ResultsList));
  if (!context.results || row < 0 || row >= static_cast<int>(context.results->size())) return;
  HWND tree = Control(ArchiveTree);
  if (!tree) return;
  SelectTreeItemByText(tree, FileNamePart((*context.results)[static_cast<size_t>(row)]));
  int node = TreeSelectedIndex(tree);
  if (node < 0) return;
  std::string path = TemplatePathOfItem(tree, node);
  if (!path.empty()) ShowTemplate(context.archive, path, context.showCode);
}

void StepResult(StepDirection direction, const ResultContext& context) {
  HWND list = Control(ResultsList);
  int row = SelectedListRow(list);
  if (row < 0) return;
  int count = ListRowCount(list);
  if (count <= 0) return;
  // Adding count - 1 steps back without going below zero: of 5 rows, Previous takes row 0 to (0 +
  // 4) % 5 = 4, and Next takes row 4 to 0.
  row = direction == StepDirection::Next ? (row + 1) % count : (row + count - 1) % count;
  SelectListRow(list, row);
  ScrollListToItem(list, row);
  ShowSelectedResult(context);
  if (context.findSearchText) context.findSearchText();
}
