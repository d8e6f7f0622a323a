// A folder of templates as a template source beside the zip archive: its templates in the
// catalogue form an archive's loading makes (so SortCatalogue and PlanTree make the same tree),
// each read whole into the same buffer with the same size limit. Paths are UTF-8; inside, every
// path reaches the system as a "\\?\" path, so names longer than MAX_PATH work.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "archive/folder_watch.h"
#include "archive/tree_order.h"
#include "archive/zip_archive.h"

enum FolderResult : int {
  FolderOk = 0,
  FolderMissing = -201,       // no such folder or file (any more): removed, renamed, a drive gone
  FolderNotAFolder = -202,    // the path names a file
  FolderAccessDenied = -203,  // the user may not read it
  FolderLocked = -204,        // another program holds the file so that no one else may read it
  FolderTooLarge = -205,      // the file has grown beyond MaxEntrySize bytes
  FolderOutOfMemory = -206,
  FolderBadName = -207,    // the name would lead outside the folder
  FolderReadError = -208,  // any other failure of the system (a network folder gone, a bad disk)
};

// Why something could not be read, in words that follow its name ("'Lib' cannot be read: it
// does not exist (any more)").
std::string FolderResultText(int result);

struct FolderWalk {
  int Result = FolderOk;                // about the folder itself; no entries unless FolderOk
  std::vector<CatalogueEntry> Entries;  // unsorted; paths relative to the folder, '\' separators
  std::vector<std::string> Unreadable;  // sub-folders that could not be listed, as relative paths
};

// The templates in the folder and all its sub-folders, by the archive's template rule
// (IsTemplateEntry). Left out: hidden and system folders, ".git", ".svn" and ".hg". Folders
// reached through links or junctions are walked once, wherever they lie: a folder already met
// (by volume serial and file index) is not entered again, and links are followed only after
// every plain folder, so each template keeps its own path rather than one through a link. Plain
// folders are listed on several threads: the entries come in no fixed order, Unreadable sorted.
FolderWalk WalkTemplateFolder(const std::string& folder);

// What a walk in parts tells as it goes, on its own threads, one call at a time: first whether
// the folder itself could be read (FolderOk, or the result that ends the walk, as
// WalkTemplateFolder's; nothing below the folder can fail it), then its templates in parts.
struct FolderWalkReport {
  std::function<void(int result)> rootRead;
  // Each part is everything below one sub-folder of the folder, or a run of the folder's own
  // templates that the tree shows next to each other; parts come in the tree's order (the order
  // SortCatalogue gives), so that each sorted part goes after the one before. Unsorted.
  std::function<void(std::vector<CatalogueEntry> part)> part;
};
// The same walk as WalkTemplateFolder's, its templates handed over in parts rather than in the
// result's Entries: the sub-folders of an earlier part are listed first, so the parts come
// while the walk still goes on. Once stop is set, the walk lists no more folders and reports
// no more parts.
FolderWalk WalkTemplateFolderInParts(const std::string& folder, TreeOrder order, const FolderWalkReport& report,
                                     const std::atomic<bool>& stop);

// Reads the template at relative (a path of the walk) of folder whole into buffer, followed by a
// zero byte: the number of bytes, or a negative FolderResult.
int ReadTemplateFile(const std::string& folder, const std::string& relative, EntryBuffer& buffer);
// The same below a folder's LongFolderPath, worked out once by a reader of many files.
int ReadTemplateFileBelow(const std::wstring& longFolder, const std::string& relative, EntryBuffer& buffer);

// Win32-free pieces, exposed for tests.
// Whether a relative path names something inside its folder: not empty, no leading or doubled
// '\', no '/' or ':', no component made of dots only.
bool IsFolderRelativeName(const std::string& relative);
// The folder names a walk never enters, whatever their attributes (ASCII letters in any case).
bool IsVersionControlFolder(const std::string& name);

// One folder opened as a template source: watched from before its first walk (so no change
// during a walk is lost, and Wine, which watches only the sub-folders opened after a watch began,
// watches them all), walked again on Refresh, and no longer watched once closed.
class FolderSource {
 public:
  FolderSource() = default;
  ~FolderSource() { Close(); }
  FolderSource(const FolderSource&) = delete;
  FolderSource& operator=(const FolderSource&) = delete;

  // Watches (when onChange is given; it is called on the watch's own thread) and walks the
  // folder: the walk's result. A watch that cannot be had leaves the source without one.
  int Open(const std::string& folder, FolderWatch::Callback onChange = nullptr);
  int Refresh();
  const FolderWalk& Walk() const { return walk_; }
  const std::string& Folder() const { return folder_; }
  bool Watched() const { return watch_.Running(); }
  int Read(const std::string& relative, EntryBuffer& buffer) const {
    return ReadTemplateFile(folder_, relative, buffer);
  }
  void Close();

 private:
  std::string folder_;
  FolderWalk walk_;
  FolderWatch watch_;
};
