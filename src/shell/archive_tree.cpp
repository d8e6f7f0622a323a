#include "shell/archive_tree.h"

#include <algorithm>
#include <memory>

#include "archive/entry_names.h"
#include "archive/folder_parts_walk.h"
#include "archive/folder_source.h"
#include "archive/open_template_source.h"
#include "archive/tree_order.h"
#include "platform/list_view.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "settings/settings_state.h"
#include "shell/folder_load.h"
#include "shell/folder_view.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"

using archive_view::TreeCatalogue;

namespace {

// Appends the planned nodes, which begin at the top level; a template node carries its catalogue
// index + 1, and the catalogue learns its node.
std::vector<HTREEITEM> FillTree(HWND tree, const std::vector<TreeNodePlan>& plan, LoadedCatalogue& catalogue) {
  std::vector<HTREEITEM> items, lastAtDepth;
  items.reserve(plan.size());
  catalogue.nodes.resize(catalogue.entries.size(), nullptr);
  for (const TreeNodePlan& node : plan) {
    HTREEITEM parent = node.Depth == 0 ? TVI_ROOT : lastAtDepth[node.Depth - 1];
    HTREEITEM item = AppendTreeNode(tree, parent, node.Text, node.Entry + 1);
    if (node.Entry >= 0) catalogue.nodes[static_cast<size_t>(node.Entry)] = item;
    lastAtDepth.resize(node.Depth);
    lastAtDepth.push_back(item);
    items.push_back(item);
  }
  return items;
}

void ResetResultsList(const ListView& results) {
  EndSearchAndClearResults();  // a search of the archive before ends with it
  if (!results.Exists()) return;
  results.DeleteAllItems();
  results.Enable(false);
}

}  // namespace

const CatalogueEntry* CatalogueEntryOfNode(HWND tree, HTREEITEM node) {
  if (!tree || !node || tree != TreeCatalogue.tree) return nullptr;
  LPARAM data = TreeItemData(tree, node);
  if (data <= 0 || static_cast<size_t>(data) > TreeCatalogue.entries.size()) return nullptr;
  size_t index = static_cast<size_t>(data) - 1;
  // A node added later by anyone else may carry any value: only the catalogue's own node counts.
  return TreeCatalogue.nodes[index] == node ? &TreeCatalogue.entries[index] : nullptr;
}

std::shared_ptr<const TemplateSource> SourceAt(const std::string& path) {
  if (archive_view::Source && archive_view::Source->Path() == path) return archive_view::Source;
  return OpenTemplateSource(path);
}

SearchEntries LoadedSearchEntries() {
  if (!TreeCatalogue.searchEntries) TreeCatalogue.searchEntries = MakeSearchEntries(TreeCatalogue.entries);
  return TreeCatalogue.searchEntries;
}

HTREEITEM NodeOfEntry(HWND tree, const EntryRef& entry) {
  if (!tree || tree != TreeCatalogue.tree) return nullptr;
  const std::vector<CatalogueEntry>& entries = TreeCatalogue.entries;
  auto found = entries.end();
  if (entry.Place.Known)
    found = std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) {
      return e.Place == entry.Place && SameEntryName(e.Path, entry.Name, false);
    });
  if (found == entries.end())
    found = std::find_if(entries.begin(), entries.end(),
                         [&](const CatalogueEntry& e) { return SameEntryName(e.Path, entry.Name, false); });
  return found == entries.end() ? nullptr : TreeCatalogue.nodes[static_cast<size_t>(found - entries.begin())];
}

std::string FailedOpenText(const std::string& path, OpenFault fault) {
  const std::string name = "'" + path + "'";
  switch (fault) {
    case OpenFault::Unreadable: return name + " could not be opened";
    case OpenFault::NotZip: return name + " is not a zip archive";
    case OpenFault::NoCentralDirectory: return name + " is damaged (the central directory is missing)";
    case OpenFault::DamagedDirectory: return name + " is damaged (the central directory cannot be read)";
  }
  return name + " could not be opened";
}

std::string LoadedText(const std::string& path, size_t count) {
  return "'" + path + (count == 0 ? "' holds no templates" : "' loaded");
}

std::string UnreadableFolderText(const std::string& path, int result) {
  return "'" + path + "' cannot be read: " + FolderResultText(result);
}

bool OpenArchiveAt(MainWindow& window, const std::string& path, LoadWait wait) {
  if (!LoadArchive(window, path, wait)) return false;
  Env.CurrentArchive = path;
  RememberRecentArchive(Settings.RecentArchives, path);
  return true;
}

void ShowCatalogue(HWND tree, std::vector<CatalogueEntry> entries) {
  // The catalogue goes with the nodes it knew: a new node may be given a handle of an old one.
  if (tree == TreeCatalogue.tree) TreeCatalogue = LoadedCatalogue();
  ClearTree(tree);
  if (!tree) return;
  TreeCatalogue = LoadedCatalogue();
  TreeCatalogue.tree = tree;
  RecordTreeOrder(tree, {});
  AppendToCatalogue(tree, std::move(entries));
}

void AppendToCatalogue(HWND tree, std::vector<CatalogueEntry> part) {
  if (!tree || tree != TreeCatalogue.tree) return;
  std::vector<TreeNodePlan> plan =
      AppendCataloguePart(TreeCatalogue.entries, std::move(part), TreeOrderOfSetting(Settings.Option_TreeOrder));
  AppendToTreeOrder(tree, FillTree(tree, plan, TreeCatalogue));
  TreeCatalogue.searchEntries = nullptr;  // made anew from the whole catalogue at the next search
}

void ShowLoadedTexts(MainWindow& window, const std::string& path, size_t count, const std::string& added) {
  window.archivePathField.SetText(path);
  window.archiveFrame.SetText(FrameCaptionOf(path));
  window.statusBar.SetPartText(0, LoadedText(path, count) + added);
  if (HWND tree = window.archiveTree.Handle()) {
    Window(tree).SetRedraw(true);
    Window(tree).Invalidate();
  }
  window.OnTemplatesChanged();  // a palette opened while a folder loaded lists only what had come
  StartSearchWaitingForLoad();
}

bool LoadArchive(MainWindow& window, const std::string& path, LoadWait wait) {
  HWND tree = window.archiveTree.Handle();
  std::shared_ptr<const TemplateSource> source = OpenTemplateSource(path);
  std::vector<CatalogueEntry> entries;
  if (source->IsFolder()) {
    // Watched from before the walk, so that no change made during it is missed.
    WatchShownFolder(path);
    int result = StartFolderLoad(path, wait);
    if (result < 0) {
      // What is shown stays, and so does its watch.
      WatchShownFolder(Env.CurrentArchive);
      window.statusBar.SetPartText(0, UnreadableFolderText(path, result));
      return false;
    }
  } else {
    if (source->ReadCatalogue(entries) < 0) {
      // What is shown stays: the archive that was open is still the one to work with.
      window.statusBar.SetPartText(0, FailedOpenText(path, WhyNotOpened(path)));
      return false;
    }
    StopWatchingFolder();
    EndFolderLoad();
  }
  ResetResultsList(window.resultsList);  // the search of the source before ends before it goes
  archive_view::Source = source;
  // Nothing of the previous source stays in view; and the source may have changed on disk, so a
  // template of it shown before is shown anew when asked.
  ClearShownTemplate(window);
  window.archiveFrame.SetText("Archive");
  window.archivePathField.SetText("Loading ...");
  window.statusBar.SetPartText(0, "Loading '" + path + "' ...");
  PumpWaitingMessages();
  Settings.LastArchive = path;
  if (tree) Window(tree).SetRedraw(false);

  const size_t count = entries.size();
  ShowCatalogue(tree, std::move(entries));
  // A folder's templates follow while its walk goes on.
  if (FolderLoadRunning())
    ContinueFolderLoad(window);
  else
    ShowLoadedTexts(window, path, count);
  return true;
}
