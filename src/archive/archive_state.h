// Everything the archive subsystem keeps. ResetArchiveState() puts it back as it is when the
// program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "archive/tree_items.h"
#include "archive/zip_archive.h"

// What CodeView shows: the archive, template path and entry place of the last request ShowTemplate
// handled ("" and no place at start). A request for the same entry of the same archive is not
// read again.
extern std::string LastShownArchive;
extern std::string LastShownTemplate;
extern EntryPlace LastShownPlace;
// The catalogue of the last archive loaded into a tree, sorted as the tree shows it, with each
// template's node; a template node's lParam is its index here plus one (folder nodes carry 0).
struct LoadedCatalogue {
  HWND tree = nullptr;
  std::vector<CatalogueEntry> entries;
  std::vector<HTREEITEM> nodes;  // one per entry
};
extern LoadedCatalogue TreeCatalogue;
// The display order of the last tree filled, for index lookups without a walk (tree_items.cpp).
extern TreeOrderRecord RecordedTreeOrder;

void ResetArchiveState();
// Makes the next ShowTemplate read its template, whichever was shown last.
void ForgetShownTemplate();
