#include "shell/folder_view.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/folder_refresh.h"
#include "archive/folder_source.h"
#include "archive/folder_template_source.h"
#include "platform/list_rows.h"
#include "platform/list_view.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/archive_tree.h"
#include "shell/folder_load.h"
#include "shell/main_window.h"
#include "shell/results_list.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"

namespace {

FolderWatch Watch;
// Set on the watch's thread, taken on the window's: a FolderNews as a number.
std::atomic<int> News{static_cast<int>(FolderNews::None)};

void Report(FolderChange change, HWND window) {
  int news = static_cast<int>(change == FolderChange::Gone ? FolderNews::Gone : FolderNews::Changed);
  int was = News.load();
  while (was != static_cast<int>(FolderNews::Gone) && !News.compare_exchange_weak(was, news)) {
  }
  // Only to wake the message loop, which takes the news on its next pass; a modal loop that
  // swallows this message leaves the news waiting for the next message of any kind.
  if (window) PostMessageW(window, WM_NULL, 0, 0);
}

std::string BackslashPath(const std::string& path) { return ReplaceChar(path, '/', '\\'); }

// Takes the results that no longer exist out of the window's search and its list, the row of
// keptName staying selected.
void DropGoneResults(MainWindow& window, const std::vector<EntryRef>& kept, const std::string& keptName) {
  std::set<std::string> still;
  for (const EntryRef& result : kept) still.insert(BackslashPath(result.Name));
  LiveSearch.DropRows([&still](const EntryRef& entry) { return still.count(BackslashPath(entry.Name)) == 0; });
  const ResultRows& rows = LiveSearch.Rows();
  window.resultsList.SetVirtualRowCount(rows.Count());
  window.resultsList.Enable(rows.Count() > 0);
  window.resultsList.Invalidate();
  // The list keeps its selection by row number, which now names another result.
  LVITEMW none = {};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  window.resultsList.SetItemState(-1, none);
  for (size_t row = 0; row < rows.Count(); ++row)
    if (BackslashPath(rows.At(row).Entry.Name) == keptName) SelectListRow(window.resultsList.Handle(), static_cast<int>(row));
}

}  // namespace

void WatchShownFolder(const std::string& path) {
  StopWatchingFolder();
  if (path.empty() || !NamesFolder(path)) return;
  HWND window = main_window::Handle;
  Watch.Start(path, [window](FolderChange change) { Report(change, window); });
}

void StopWatchingFolder() {
  Watch.Stop();
  News = static_cast<int>(FolderNews::None);
}

bool WatchingFolder() { return Watch.Running(); }

FolderNews TakeFolderNews() { return static_cast<FolderNews>(News.exchange(static_cast<int>(FolderNews::None))); }

void RefreshShownFolder(FolderNews news) {
  MainWindow* window = main_window::Current();
  const std::string folder = Env.CurrentArchive;
  if (news == FolderNews::None || !window || folder.empty()) return;
  // A load whose walk still goes on gives way to a walk of the folder as it is now, shown whole.
  const bool loading = FolderLoadRunning();
  EndFolderLoad();
  std::vector<CatalogueEntry> after;
  const int result = news == FolderNews::Gone ? FolderMissing : FolderTemplateSource(folder).ReadCatalogue(after);
  if (result < 0) {
    // A load cut short keeps what it put in the tree, and the window says which folder that is.
    if (loading) ShowLoadedTexts(*window, folder, archive_view::TreeCatalogue.entries.size());
    SetStatusText(UnreadableFolderText(folder, result));
    return;
  }
  HWND tree = window->archiveTree.Handle(), list = window->resultsList.Handle();
  ShownBeforeRefresh shown;
  if (std::optional<EntryRef> selected = SelectedTemplate(tree)) shown.Selected = BackslashPath(selected->Name);
  const ShownTemplate was = archive_view::Shown;
  if (was.archive == folder) shown.Shown = BackslashPath(was.path);
  const ResultRows& rows = LiveSearch.Rows();
  shown.Results = rows.Entries();
  const int row = SelectedListRow(list);
  const std::string selectedResult =
      row >= 0 && static_cast<size_t>(row) < rows.Count() ? BackslashPath(rows.At(static_cast<size_t>(row)).Entry.Name) : "";

  // Against a load cut short, the plan's counts say nothing (the rest of the folder would count as
  // added); what it says of the selection and the shown template holds all the same.
  RefreshPlan plan = PlanRefresh(archive_view::TreeCatalogue.entries, after, shown);
  const std::string status = loading ? std::string() : RefreshStatusText(plan);
  if (!loading && status.empty()) return;  // no template changed: the window shows the folder as it is
  LiveSearch.Rows().ForgetKeptText();  // what the search read may be old now

  const size_t count = after.size();
  Window(tree).SetRedraw(false);
  ShowCatalogue(tree, std::move(after));
  if (!plan.Selected.empty()) SelectTreeNodeOfEntry(tree, EntryRef(plan.Selected));
  const std::string shownPath = ReplaceChar(plan.ShownPath, '\\', '/');
  if (plan.Shown == ShownAfterRefresh::Changed) {
    ForgetShownTemplate();
    ShowTemplate(*window, folder, EntryRef(shownPath));
  } else if (plan.Shown == ShownAfterRefresh::Gone) {
    ShowGoneTemplate(*window, folder, shownPath);
  }
  if (plan.ResultsGone > 0) DropGoneResults(*window, plan.Results, selectedResult);
  // The status's last word: what changed, or for a load cut short that the folder has loaded.
  if (loading) {
    ShowLoadedTexts(*window, folder, count);
    return;
  }
  Window(tree).SetRedraw(true);
  Window(tree).Invalidate();
  window->OnTemplatesChanged();
  SetStatusText(status);
}
