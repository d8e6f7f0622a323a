#include "archive/catalogue.h"

#include <algorithm>
#include <string_view>

#include "archive/archive_state.h"
#include "archive/template_names.h"
#include "archive/tree_items.h"
#include "archive/tree_order.h"
#include "archive/zip_archive.h"
#include "platform/controls.h"
#include "platform/list_view.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "platform/status_bar.h"
#include "settings/settings_state.h"

namespace {

// The stated count is only a hint (minizip walks past a stated 65,535, and a hostile count
// must not become a huge reservation); the catalogue grows as needed.
constexpr uint32_t MaxReservation = 65536;

std::vector<CatalogueEntry> ReadCatalogue() {
  std::vector<CatalogueEntry> catalogue;
  ArchiveInfo archive;
  GetArchiveInfo(archive);
  catalogue.reserve(std::min(archive.EntryCount, MaxReservation) + 1);
  EntryInfo info;
  if (GetEntryInfo(info) != ArchiveOk) return catalogue;
  EntryPlace place;
  for (int step = GoToFirstEntry(); step == ArchiveOk; step = GoToNextEntry())
    if (GetEntryInfo(info) == ArchiveOk && IsTemplateEntry(info) && GetEntryPlace(place) == ArchiveOk)
      catalogue.push_back(MakeCatalogueEntry(std::move(info.Name), info.UncompressedSize, place));
  return catalogue;
}

// Appends the planned nodes; a template node carries its catalogue index + 1, and the catalogue
// learns its node.
std::vector<HTREEITEM> FillTree(HWND tree, const std::vector<TreeNodePlan>& plan, LoadedCatalogue& catalogue) {
  std::vector<HTREEITEM> items, lastAtDepth;
  items.reserve(plan.size());
  catalogue.nodes.assign(catalogue.entries.size(), nullptr);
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

std::string FolderText(std::string_view name) { return name.empty() ? EmptyFolderText : std::string(name); }

void ResetResultsList() {
  ListView results(Control(ResultsList));
  if (!results.Exists()) return;
  results.DeleteAllItems();
  results.Enable(false);
}

}  // namespace

CatalogueEntry MakeCatalogueEntry(std::string path, uint32_t size, EntryPlace place) {
  CatalogueEntry entry;
  entry.Depth = static_cast<int32_t>(std::count(path.begin(), path.end(), '\\'));
  entry.Path = std::move(path);
  entry.Size = size;
  entry.Place = place;
  return entry;
}

void SortCatalogue(std::vector<CatalogueEntry>& catalogue, TreeOrder treeOrder) {
  if (treeOrder == TreeOrder::Bytes) {
    // Same order as the keys "0"/"1" + path, without building them: std::string compares bytes unsigned.
    std::stable_sort(catalogue.begin(), catalogue.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
      bool aInFolder = a.Depth > 0, bInFolder = b.Depth > 0;
      if (aInFolder != bInFolder) return bInFolder;
      return a.Path < b.Path;
    });
    return;
  }
  std::vector<std::string_view> paths;
  paths.reserve(catalogue.size());
  for (const CatalogueEntry& entry : catalogue) paths.push_back(entry.Path);
  ExplorerSortKeys keys(paths);
  std::vector<std::pair<std::string_view, size_t>> order(catalogue.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = {keys[i], i};
  // Stable: entries whose paths are the same bytes keep the archive's order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CatalogueEntry> sorted;
  sorted.reserve(catalogue.size());
  for (const auto& keyed : order) sorted.push_back(std::move(catalogue[keyed.second]));
  catalogue = std::move(sorted);
}

std::vector<TreeNodePlan> PlanTree(const std::vector<CatalogueEntry>& sorted) {
  std::vector<TreeNodePlan> plan;
  plan.reserve(sorted.size() + sorted.size() / 8);
  // Folder parts ("A\\B\\") are compared in place: a folder is shared with the previous template
  // while the path up to and including its separator is the same.
  std::string_view previous;
  for (size_t index = 0; index < sorted.size(); ++index) {
    std::string_view path = sorted[index].Path;
    size_t last = path.rfind('\\');
    std::string_view folders = last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
    bool shared = true;
    int depth = 0;
    for (size_t start = 0, end; (end = folders.find('\\', start)) != std::string_view::npos; start = end + 1) {
      size_t length = end + 1 - start;
      shared = shared && previous.size() > end && previous.compare(start, length, folders, start, length) == 0;
      if (!shared) plan.push_back({FolderText(folders.substr(start, length - 1)), depth});
      ++depth;
    }
    plan.push_back({std::string(path.substr(folders.size())), depth, static_cast<int>(index)});
    previous = folders;
  }
  return plan;
}

const CatalogueEntry* CatalogueEntryOfNode(HWND tree, HTREEITEM node) {
  if (!tree || !node || tree != TreeCatalogue.tree) return nullptr;
  LPARAM data = TreeItemData(tree, node);
  if (data <= 0 || static_cast<size_t>(data) > TreeCatalogue.entries.size()) return nullptr;
  size_t index = static_cast<size_t>(data) - 1;
  // A node added later by anyone else may carry any value: only the catalogue's own node counts.
  return TreeCatalogue.nodes[index] == node ? &TreeCatalogue.entries[index] : nullptr;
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

void LoadArchive(const std::string& path, HWND tree) {
  ResetResultsList();
  ClearTree(tree);
  // The archive may have changed on disk: a template of it shown before is shown anew when asked.
  ForgetShownTemplate();
  SetControlText(ArchiveFrame, "Archive");
  if (!OpenArchive(path)) {
    SetControlText(ArchivePathField, "");
    SetStatusText("");
    return;
  }
  SetControlText(ArchivePathField, "Loading ...");
  SetStatusText("Loading '" + path + "' ...");
  PumpWaitingMessages();
  Settings.LastArchive = path;
  if (tree) Window(tree).SetRedraw(false);

  LoadedCatalogue loaded;
  loaded.entries = ReadCatalogue();
  CloseArchive();
  SortCatalogue(loaded.entries, TreeOrderOfSetting(Settings.Option_TreeOrder));
  std::vector<TreeNodePlan> plan = PlanTree(loaded.entries);
  if (tree) {
    loaded.tree = tree;
    RecordTreeOrder(tree, FillTree(tree, plan, loaded));
    TreeCatalogue = std::move(loaded);
  }

  SetControlText(ArchivePathField, path);
  SetControlText(ArchiveFrame, FrameCaptionOf(path));
  SetStatusText("'" + path + "' loaded");
  if (tree) {
    Window(tree).SetRedraw(true);
    Window(tree).Invalidate();
  }
}
