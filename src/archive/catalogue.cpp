#include "archive/catalogue.h"

#include <algorithm>
#include <string_view>

#include "archive/template_names.h"
#include "archive/tree_items.h"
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
  for (int step = GoToFirstEntry(); step == ArchiveOk; step = GoToNextEntry())
    if (GetEntryInfo(info) == ArchiveOk && IsCatalogueEntry(info))
      catalogue.push_back(MakeCatalogueEntry(std::move(info.Name), static_cast<int32_t>(info.UncompressedSize)));
  return catalogue;
}

std::vector<HTREEITEM> FillTree(HWND tree, const std::vector<TreeNodePlan>& plan) {
  std::vector<HTREEITEM> items, lastAtDepth;
  items.reserve(plan.size());
  for (const TreeNodePlan& node : plan) {
    HTREEITEM parent = node.Depth == 0 ? TVI_ROOT : lastAtDepth[node.Depth - 1];
    HTREEITEM item = AppendTreeNode(tree, parent, node.Text);
    lastAtDepth.resize(node.Depth);
    lastAtDepth.push_back(item);
    items.push_back(item);
  }
  return items;
}

void ResetResultsList() {
  ListView results(Control(ResultsList));
  if (!results.Exists()) return;
  results.DeleteAllItems();
  results.Enable(false);
}

}  // namespace

bool IsCatalogueEntry(const EntryInfo& info) {
  return info.UncompressedSize > 0 && IsTemplateName(info.Name) && info.Name.size() <= MaxLocatableName &&
         info.Name[0] != '\\';
}

CatalogueEntry MakeCatalogueEntry(std::string path, int32_t size) {
  CatalogueEntry entry;
  entry.Depth = static_cast<int32_t>(std::count(path.begin(), path.end(), '\\'));
  entry.Path = std::move(path);
  entry.Size = size;
  return entry;
}

void SortCatalogue(std::vector<CatalogueEntry>& catalogue) {
  // Same order as the keys "0"/"1" + path, without building them: std::string compares bytes unsigned.
  std::stable_sort(catalogue.begin(), catalogue.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
    bool aInFolder = a.Depth > 0, bInFolder = b.Depth > 0;
    if (aInFolder != bInFolder) return bInFolder;
    return a.Path < b.Path;
  });
}

std::vector<TreeNodePlan> PlanTree(const std::vector<CatalogueEntry>& sorted) {
  std::vector<TreeNodePlan> plan;
  plan.reserve(sorted.size() + sorted.size() / 8);
  // Folder parts ("A\\B\\") are compared in place: a folder is shared with the previous template
  // while the path up to and including its separator is the same.
  std::string_view previous;
  for (const CatalogueEntry& entry : sorted) {
    std::string_view path = entry.Path;
    size_t last = path.rfind('\\');
    std::string_view folders = last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
    bool shared = true;
    int depth = 0;
    for (size_t start = 0, end; (end = folders.find('\\', start)) != std::string_view::npos; start = end + 1) {
      size_t length = end + 1 - start;
      shared = shared && previous.size() > end && previous.compare(start, length, folders, start, length) == 0;
      if (!shared) plan.push_back({std::string(folders.substr(start, length - 1)), depth});
      ++depth;
    }
    plan.push_back({std::string(path.substr(folders.size())), depth});
    previous = folders;
  }
  return plan;
}

void LoadArchive(const std::string& path, HWND tree) {
  ResetResultsList();
  ClearTree(tree);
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

  std::vector<CatalogueEntry> catalogue = ReadCatalogue();
  CloseArchive();
  SortCatalogue(catalogue);
  std::vector<TreeNodePlan> plan = PlanTree(catalogue);
  catalogue = std::vector<CatalogueEntry>();
  if (tree) {
    std::vector<HTREEITEM> items = FillTree(tree, plan);
    std::vector<std::string> texts;
    texts.reserve(plan.size());
    for (TreeNodePlan& node : plan) texts.push_back(std::move(node.Text));
    RecordTreeOrder(tree, std::move(items), std::move(texts));
  }

  SetControlText(ArchivePathField, path);
  SetControlText(ArchiveFrame, FrameCaptionOf(path));
  SetStatusText("'" + path + "' loaded");
  if (tree) {
    Window(tree).SetRedraw(true);
    Window(tree).Invalidate();
  }
}
