#include "archive/result_navigation.h"

#include <commctrl.h>

#include "archive/template_display.h"
#include "archive/tree_items.h"
#include "codeview/search.h"
#include "shell/controls.h"
#include "shell/environment.h"
#include "shell/list_rows.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/path_text.h"

void SelectTreeItemByText(HWND tree, const std::string& text) {
  if (!tree) return;
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  int index = TreeIndexOfText(tree, text);
  if (index >= 0) TreeSelectIndex(tree, index);
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
}

void ShowSelectedResult(const std::string& archive) {
  int row = SelectedListRow(Control(ResultsList));
  if (row < 0 || row >= static_cast<int>(SearchResults.size())) return;
  HWND tree = Control(ArchiveTree);
  if (!tree) return;
  SelectTreeItemByText(tree, FileNamePart(SearchResults[static_cast<size_t>(row)]));
  int node = TreeSelectedIndex(tree);
  if (node < 0) return;
  std::string path = TemplatePathOfItem(tree, node);
  if (!path.empty()) ShowTemplate(archive, path);
}

void StepResult(StepDirection direction) {
  HWND list = Control(ResultsList);
  int row = SelectedListRow(list);
  if (row < 0) return;
  int count = ListRowCount(list);
  if (count <= 0) return;
  row = direction == StepDirection::Next ? (row + 1) % count : (row + count - 1) % count;
  SelectListRow(list, row);
  ScrollListToItem(list, row);
  ShowSelectedResult(Env.CurrentArchive);
  FindInCodeView(SearchText, true);
}
