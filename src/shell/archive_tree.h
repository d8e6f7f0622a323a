// The main window's archive tree: LoadArchive turns an archive into the folders and templates of
// the tree, and keeps the catalogue it made, so that each template node leads straight to its own
// entry.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/archive_search.h"
#include "archive/catalogue.h"
#include "archive/template_source.h"
#include "archive/zip_archive.h"

class MainWindow;

// The catalogue of the last archive loaded into a tree, sorted as the tree shows it, with each
// template's node; a template node's lParam is its index here plus one (folder nodes carry 0).
struct LoadedCatalogue {
  HWND tree = nullptr;
  std::vector<CatalogueEntry> entries;
  std::vector<HTREEITEM> nodes;  // one per entry
  // The entries in the order a search takes them: made at the first search, so that a keystroke
  // does not copy and sort the whole catalogue; it goes with the catalogue.
  SearchEntries searchEntries;
};

// The source loaded into the tree when it is the one at path, else that path's source opened anew.
std::shared_ptr<const TemplateSource> SourceAt(const std::string& path);
// The loaded catalogue's search order, made on the first call.
SearchEntries LoadedSearchEntries();

// Whether a folder's load returns with the tree full, or once its walk has begun, the window
// taking its templates in turns of its own while the walk goes on (folder_load.h).
enum class LoadWait { Whole, InTurns };

// Fills the window's tree with the templates of the archive or folder at path, and the archive
// frame, path field and status bar with what became of it; the results list and the code view are
// emptied. A folder is watched from then on, until another source loads; its tree is filled in
// parts while it is walked. A source that cannot be opened changes nothing but the status bar,
// which says why: false.
bool LoadArchive(MainWindow& window, const std::string& path, LoadWait wait = LoadWait::Whole);
// LoadArchive, after which the path, once it has loaded, is the current archive and the newest of
// the recent ones; false when it could not be loaded (the one before stays current).
bool OpenArchiveAt(MainWindow& window, const std::string& path, LoadWait wait);
// Makes tree show these templates (unsorted: sorted here by the tree order setting) in place of
// what it showed, and keeps them as the loaded catalogue.
void ShowCatalogue(HWND tree, std::vector<CatalogueEntry> entries);
// Appends a part of a folder's walk (AppendCataloguePart) to what tree shows and to its catalogue.
void AppendToCatalogue(HWND tree, std::vector<CatalogueEntry> part);
// The path field, the frame and the status bar once the source at path has loaded with count
// templates, and the tree drawn; added follows the status's words.
void ShowLoadedTexts(MainWindow& window, const std::string& path, size_t count, const std::string& added = "");
// What the status bar says of an archive that could not be opened, and of one that holds no
// template (count: its templates).
std::string FailedOpenText(const std::string& path, OpenFault fault);
std::string LoadedText(const std::string& path, size_t count);
// What it says of a folder that cannot be read (result: a FolderResult).
std::string UnreadableFolderText(const std::string& path, int result);

// The catalogue entry that a node of the loaded tree stands for; nullptr for a folder node and for
// a node of any other tree.
const CatalogueEntry* CatalogueEntryOfNode(HWND tree, HTREEITEM node);
// The template node of the loaded tree that stands for entry: the one from its place when the
// names agree, else the first whose whole path equals entry's name byte for byte (either
// separator); nullptr when there is none.
HTREEITEM NodeOfEntry(HWND tree, const EntryRef& entry);
