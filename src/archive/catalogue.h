// LoadArchive: turns an archive into the folders and templates of ArchiveTree.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct EntryInfo;

void LoadArchive(const std::string& path, HWND tree);

// One kept template while an archive is loaded.
struct CatalogueEntry {
  std::string Path;  // entry name as GetEntryInfo delivers it ('\' separators)
  int32_t Size = 0;  // uncompressed bytes, > 0
  int32_t Depth = 0; // number of '\' in Path
};

// One node of the tree to be built, in display order.
struct TreeNodePlan {
  std::string Text;
  int Depth = 0;
  bool operator==(const TreeNodePlan& other) const { return Text == other.Text && Depth == other.Depth; }
};

// A template the tree can list: *.pb / *.pbi with at least one byte, and a name that the
// template path leads back to (below the lookup limit, no leading separator).
bool IsCatalogueEntry(const EntryInfo& info);
CatalogueEntry MakeCatalogueEntry(std::string path, int32_t size);
// Ascending by sort key ("0" + path at the root, "1" + path in a folder), bytes unsigned.
void SortCatalogue(std::vector<CatalogueEntry>& catalogue);
// The folder and template nodes for a sorted catalogue.
std::vector<TreeNodePlan> PlanTree(const std::vector<CatalogueEntry>& sorted);
