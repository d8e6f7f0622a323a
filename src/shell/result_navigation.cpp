#include "shell/result_navigation.h"

#include "codeview/search.h"
#include "platform/list_rows.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "platform/tree_view.h"
#include "platform/window.h"
#include "shell/archive_tree.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"

namespace {

const EntryRef* ResultAt(const ResultContext& context, int row) {
  if (!context.rows || row < 0 || static_cast<size_t>(row) >= context.rows->Count()) return nullptr;
  return &context.rows->At(static_cast<size_t>(row)).Entry;
}

}  // namespace

void SelectTreeNodeOfEntry(HWND tree, const EntryRef& entry) {
  if (!tree) return;
  HTREEITEM node = NodeOfEntry(tree, entry);
  // Turning the drawing back on redraws the whole tree (tens of milliseconds under Wine): not
  // for the node already selected.
  if (!node || node == TreeView(tree).Selection()) return;
  Window(tree).SetRedraw(false);
  TreeView(tree).Select(node);
  Window(tree).SetRedraw(true);
  // Selecting may have expanded folders and scrolled while nothing was drawn: what the tree shows
  // is stale until it is drawn anew.
  Window(tree).Invalidate();
}

void ShowSelectedResult(MainWindow& window, const ResultContext& context) {
  const EntryRef* result = ResultAt(context, SelectedListRow(window.resultsList.Handle()));
  HWND tree = window.archiveTree.Handle();
  if (!result || !tree) return;
  SelectTreeNodeOfEntry(tree, *result);
  int node = TreeSelectedIndex(tree);
  if (node < 0) return;
  EntryRef entry = TemplateOfItem(tree, node);
  if (!entry.Name.empty()) ShowTemplate(window, context.archive, entry);
}

void StepResult(MainWindow& window, StepDirection direction, const ResultContext& context) {
  HWND list = window.resultsList.Handle();
  int row = SelectedListRow(list);
  if (row < 0) return;
  int count = ListRowCount(list);
  if (count <= 0) return;
  row = direction == StepDirection::Next ? (row + 1) % count : (row + count - 1) % count;
  SelectListRow(list, row);
  ScrollListToItem(list, row);
  ShowSelectedResult(window, context);
  FindInCodeView(window.codeView, SearchText, true, context.caseSensitive);
}

std::string ResultTipText(const ResultContext& context, int row) {
  const EntryRef* result = ResultAt(context, row);
  return result ? ReplaceChar(result->Name, '\\', '/') : std::string();
}
