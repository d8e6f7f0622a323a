#include "archive/result_navigation.h"

#include <commctrl.h>

#include "archive/template_display.h"
#include "archive/tree_items.h"
#include "codeview/search.h"
#include "shell/controls.h"
#include "shell/environment.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/path_text.h"

namespace {

int SelectedRow(HWND list) {
  return list ? static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

void SelectRow(HWND list, int row) {
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void SelectTreeItemByText(HWND tree, const std::string& text) {
  if (!tree) return;
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  int count = TreeItemCount(tree);
  for (int i = 0; i < count; ++i) {
    if (TreeItemText(tree, TreeItemAt(tree, i)) == text) {
      TreeSelectIndex(tree, i);
      break;
    }
  }
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
}

void ShowSelectedResult(const std::string& archive) {
  int row = SelectedRow(Control(ResultsList));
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
  int row = SelectedRow(list);
  if (row < 0) return;
  int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;
  row = direction == StepDirection::Next ? (row + 1) % count : (row + count - 1) % count;
  SelectRow(list, row);
  ScrollListToItem(list, row);
  ShowSelectedResult(Env.CurrentArchive);
  FindInCodeView(SearchText, true);
}
