// An archive's catalogue: its templates as a walk meets them, sorted as a tree shows them, and
// the folder and template nodes of that tree, planned without any control.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archive/tree_order.h"
#include "archive/zip_archive.h"

// One kept template while an archive is loaded.
struct CatalogueEntry {
  std::string Path;   // entry name as GetEntryInfo delivers it ('\' separators)
  uint32_t Size = 0;  // uncompressed bytes as stated, > 0
  int32_t Depth = 0;  // number of '\' in Path
  EntryPlace Place;   // where the walk met it
  // When a folder's file was last written, as its listing gives it (FILETIME units); 0 for an
  // archive's entry. With Size it tells a refresh which templates changed.
  uint64_t Time = 0;
};

// One node of the tree to be built, in display order.
struct TreeNodePlan {
  std::string Text;
  int Depth = 0;
  int Entry = -1;  // a template node's index in the sorted catalogue; -1 for a folder node
  // What the user sees: the text at its depth.
  bool operator==(const TreeNodePlan& other) const { return Text == other.Text && Depth == other.Depth; }
};

// The text of a folder node whose name is empty, as in "\Lib.pb" or "A\\B.pb": the separator
// that has nothing before it. No real folder name can be a separator, so it never stands for one.
constexpr const char* EmptyFolderText = "\\";

CatalogueEntry MakeCatalogueEntry(std::string path, uint32_t size, EntryPlace place = EntryPlace());
// Every template of the open archive (IsTemplateEntry), in the order of its central directory.
std::vector<CatalogueEntry> ReadCatalogue(ZipArchive& zip);
// In Explorer's order (ExplorerSortKeys), or in the byte order: ascending by the key "0" + path
// at the root, "1" + path in a folder, bytes unsigned. Entries of the same path keep their order.
void SortCatalogue(std::vector<CatalogueEntry>& catalogue, TreeOrder order);
// The folder and template nodes for a sorted catalogue.
std::vector<TreeNodePlan> PlanTree(const std::vector<CatalogueEntry>& sorted);
