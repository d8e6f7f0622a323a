#include "archive/catalogue.h"

#include <commctrl.h>

#include <algorithm>

#include "archive/tree_items.h"
#include "archive/zip_archive.h"
#include "settings/settings.h"
#include "shell/controls.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/path_text.h"

namespace {

// The stated count is only a hint (minizip walks past a stated 65,535, and a hostile count
// must not become a huge reservation); the catalogue grows as needed.
constexpr uint32_t MaxReservation = 65536;

std::vector<std::string> SplitFolders(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0, end;
  while ((end = path.find('\\', start)) != std::string::npos) {
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(path.substr(start));
  return parts;
}

std::vector<CatalogueEntry> ReadCatalogue() {
  std::vector<CatalogueEntry> catalogue;
  ArchiveInfo archive;
  GetArchiveInfo(archive);
  catalogue.reserve(std::min(archive.EntryCount, MaxReservation) + 1);
  EntryInfo info;
  if (GetEntryInfo(info) != ArchiveOk) return catalogue;
  for (int step = GoToFirstEntry(); step == ArchiveOk; step = GoToNextEntry())
    if (GetEntryInfo(info) == ArchiveOk && IsCatalogueEntry(info))
      catalogue.push_back(MakeCatalogueEntry(info.Name, static_cast<int32_t>(info.UncompressedSize)));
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

void SetControlText(int number, const std::string& text) {
  if (HWND control = Control(number)) SetWindowTextA(control, text.c_str());
}

void ResetResultsList() {
  HWND results = Control(ResultsList);
  if (!results) return;
  ListView_DeleteAllItems(results);
  EnableWindow(results, FALSE);
}

}  // namespace

bool IsCatalogueEntry(const EntryInfo& info) {
  return info.UncompressedSize > 0 && IsTemplateName(info.Name) && info.Name.size() <= MaxLocatableName &&
         info.Name[0] != '\\';
}

CatalogueEntry MakeCatalogueEntry(const std::string& path, int32_t size) {
  CatalogueEntry entry;
  entry.Path = path;
  entry.Size = size;
  entry.Depth = static_cast<int32_t>(std::count(path.begin(), path.end(), '\\'));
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
  std::vector<std::string> previous;
  for (const CatalogueEntry& entry : sorted) {
    std::vector<std::string> folders = SplitFolders(entry.Path);
    std::string fileName = std::move(folders.back());
    folders.pop_back();
    size_t shared = 0;
    while (shared < folders.size() && shared < previous.size() && folders[shared] == previous[shared]) ++shared;
    for (size_t i = shared; i < folders.size(); ++i) plan.push_back({folders[i], static_cast<int>(i)});
    plan.push_back({fileName, static_cast<int>(folders.size())});
    previous = std::move(folders);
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
  if (tree) SendMessageA(tree, WM_SETREDRAW, FALSE, 0);

  std::vector<CatalogueEntry> catalogue = ReadCatalogue();
  CloseArchive();
  SortCatalogue(catalogue);
  std::vector<TreeNodePlan> plan = PlanTree(catalogue);
  catalogue = std::vector<CatalogueEntry>();
  if (tree) RecordTreeOrder(tree, FillTree(tree, plan));

  SetControlText(ArchivePathField, path);
  SetControlText(ArchiveFrame, ReplaceChar(FileNamePart(path), '&', '-'));
  SetStatusText("'" + path + "' loaded");
  if (tree) {
    SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
  }
}
