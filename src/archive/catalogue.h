// LoadArchive: turns an archive into the folders and templates of ArchiveTree, and keeps the
// catalogue it made, so that each template node leads straight to its own entry.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/tree_order.h"
#include "archive/zip_archive.h"

void LoadArchive(const std::string& path, HWND tree);

// One kept template while an archive is loaded.
struct CatalogueEntry {
  std::string Path;   // entry name as GetEntryInfo delivers it ('\' separators)
  uint32_t Size = 0;  // uncompressed bytes as stated, > 0
  int32_t Depth = 0;  // number of '\' in Path
  EntryPlace Place;   // where the walk met it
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
// In Explorer's order (ExplorerSortKeys), or in the byte order: ascending by the key "0" + path
// at the root, "1" + path in a folder, bytes unsigned. Entries of the same path keep their order.
void SortCatalogue(std::vector<CatalogueEntry>& catalogue, TreeOrder order);
// The folder and template nodes for a sorted catalogue.
std::vector<TreeNodePlan> PlanTree(const std::vector<CatalogueEntry>& sorted);

// The catalogue entry that a node of the loaded tree stands for; nullptr for a folder node and for
// a node of any other tree.
const CatalogueEntry* CatalogueEntryOfNode(HWND tree, HTREEITEM node);
// The template node of the loaded tree that stands for entry: the one from its place when the
// names agree, else the first whose whole path equals entry's name byte for byte (either
// separator); nullptr when there is none.
HTREEITEM NodeOfEntry(HWND tree, const EntryRef& entry);
