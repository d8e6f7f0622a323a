// Everything the archive subsystem keeps. ResetArchiveState() puts it back as it is when the
// program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <unzip.h>

#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "archive/tree_items.h"
#include "archive/zip_archive.h"

struct libdeflate_decompressor;

// What CodeView shows: the archive, template path and entry place of the last request ShowTemplate
// handled ("" and no place at start). A request for the same entry of the same archive is not
// read again.
extern std::string LastShownArchive;
extern std::string LastShownTemplate;
extern EntryPlace LastShownPlace;
// The one archive the archive layer holds open, only within one request (zip_archive.cpp): minizip's
// handle (an unzFile). minizip cannot open an archive whose end record sits at offset 0, which is
// what an archive without entries is; such an archive is "open" with OpenEmpty and nothing in it.
extern void* OpenZip;
extern bool OpenEmpty;
// The catalogue of the last archive loaded into a tree, sorted as the tree shows it, with each
// template's node; a template node's lParam is its index here plus one (folder nodes carry 0).
struct LoadedCatalogue {
  HWND tree = nullptr;
  std::vector<CatalogueEntry> entries;
  std::vector<HTREEITEM> nodes;  // one per entry
};
extern LoadedCatalogue TreeCatalogue;
// What whole reads of the open archive's entries keep (zip_archive.cpp): the archive's file, read
// straight for an entry's compressed bytes, and its size (no entry's data is larger); libdeflate's
// state and a buffer for the compressed bytes; and the current entry's record as last read, with
// its place in the central directory (0: none), so that reading an entry right after
// GetEntryInfo does not parse its record a second time.
extern void* OpenZipFile;
extern long long OpenZipBytes;
extern libdeflate_decompressor* Inflater;
extern EntryBuffer Compressed;
extern unz_file_info64 CachedRecord;
extern unsigned long long CachedRecordAt;
// The display order of the last tree filled, for index lookups without a walk (tree_items.cpp).
extern TreeOrderRecord RecordedTreeOrder;

void ResetArchiveState();
// Makes the next ShowTemplate read its template, whichever was shown last.
void ForgetShownTemplate();
