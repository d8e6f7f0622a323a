#include "archive/catalogue.h"

#include <algorithm>
#include <string_view>

#include "archive/template_names.h"
#include "archive/tree_order.h"
#include "archive/zip_archive.h"

namespace {

// The stated count is only a hint (minizip walks past a stated 65,535, and a hostile count
// must not become a huge reservation); the catalogue grows as needed.
constexpr uint32_t MaxReservation = 65536;

std::string FolderText(std::string_view name) { return name.empty() ? EmptyFolderText : std::string(name); }

}  // namespace

CatalogueEntry MakeCatalogueEntry(std::string path, uint32_t size, EntryPlace place) {
  CatalogueEntry entry;
  entry.Depth = static_cast<int32_t>(std::count(path.begin(), path.end(), '\\'));
  entry.Path = std::move(path);
  entry.Size = size;
  entry.Place = place;
  return entry;
}

std::vector<CatalogueEntry> ReadCatalogue(ZipArchive& zip) {
  std::vector<CatalogueEntry> catalogue;
  ArchiveInfo archive;
  zip.GetArchiveInfo(archive);
  catalogue.reserve(std::min(archive.EntryCount, MaxReservation) + 1);
  EntryInfo info;
  if (zip.GetEntryInfo(info) != ArchiveOk) return catalogue;
  EntryPlace place;
  for (int step = zip.GoToFirstEntry(); step == ArchiveOk; step = zip.GoToNextEntry())
    if (zip.GetEntryInfo(info) == ArchiveOk && IsTemplateEntry(info) && zip.GetEntryPlace(place) == ArchiveOk)
      catalogue.push_back(MakeCatalogueEntry(std::move(info.Name), info.UncompressedSize, place));
  return catalogue;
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
