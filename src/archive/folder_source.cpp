#include "archive/folder_source.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "archive/folder_paths.h"
#include "archive/template_names.h"
#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

// One listing call takes a few hundred names: a folder of 40 templates is listed in one call.
constexpr size_t ListingBytes = 64 * 1024;

int ResultOfError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NOT_READY:  // a removable drive without its medium
      return FolderMissing;
    case ERROR_DIRECTORY:
      return FolderNotAFolder;
    case ERROR_ACCESS_DENIED:
      return FolderAccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FolderLocked;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return FolderOutOfMemory;
    default:
      return FolderReadError;
  }
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr int RootGroup = -1;

// A folder still to be listed: its "\\?\" path and its path relative to the walked folder.
struct PendingFolder {
  std::wstring path;     // ends with '\'
  std::string relative;  // "" or ends with '\'
  // A plain sub-folder lies on its parent's volume, and its listing gives its file index: it
  // needs no question of its own (which costs Wine as much as listing the folder). Known is
  // false for the root, links, and where the listing has no index (0, as some file systems give).
  FolderIdentity identity;
  bool known = false;
  // The part of the walk it belongs to: the folder of the root it lies in (RootGroup for the root
  // and, until the root's listing has been ranked, the root's own sub-folders).
  int group = RootGroup;
};

// A walk lists its plain sub-folders on several threads: under Wine each listing is a round trip
// to its server, and while one thread waits for its answer another can ask.
constexpr unsigned WalkThreads = 4;

class Walker;

// One thread's share of a walk: its listing buffer and what it found.
class Lister {
 public:
  explicit Lister(Walker& walker) : walker_(walker), listing_(ListingBytes / sizeof(LONGLONG)) {}
  // Opens and lists a folder still to be walked (one that cannot be listed is named), and hands
  // what it found to the walker.
  void Visit(const PendingFolder& folder);
  // Lists a folder not met before: its templates to Found, its sub-folders to the walker. False
  // when it cannot be listed.
  bool Enter(HANDLE handle, PendingFolder folder);
  std::vector<CatalogueEntry>& Found() { return found_; }
  void MoveUnreadableTo(FolderWalk& walk) {
    walk.Unreadable.insert(walk.Unreadable.end(), unreadable_.begin(), unreadable_.end());
  }

 private:
  // A file reached through a link is listed with the link's size (none): the size of what it names.
  static long long LinkedFileSize(const std::wstring& path) {
    Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size;
    return file.Valid() && GetFileSizeEx(file.Get(), &size) ? size.QuadPart : 0;
  }
  void Take(const FILE_ID_BOTH_DIR_INFO& item, const PendingFolder& folder);

  Walker& walker_;
  std::vector<LONGLONG> listing_;  // aligned as the listing's records must be
  std::vector<CatalogueEntry> found_;  // of the folder being listed
  std::vector<std::string> unreadable_;
  EntryInfo info_;
};

// What lies below one folder of the root, or a run of the root's own templates next to each other
// in the tree: the walk's parts.
struct Group {
  std::vector<CatalogueEntry> entries;
  size_t outstanding = 0;  // its folders still to be listed or being listed, links included
};

class Walker {
 public:
  // Without a report, the walk's templates go to walk.Entries at its end.
  Walker(FolderWalk& walk, const TreeOrder* order = nullptr, const FolderWalkReport* report = nullptr,
         const std::atomic<bool>* stop = nullptr)
      : walk_(walk), order_(order), report_(report), stop_(stop) {}

  void Run(const std::wstring& root) {
    Handle folder(OpenFolderHandle(root));
    if (!folder.Valid()) {
      DWORD error = GetLastError();
      walk_.Result = IsFile(root) ? FolderNotAFolder : ResultOfError(error);
      return;
    }
    if (!IsFolder(folder.Get())) {
      walk_.Result = FolderNotAFolder;
      return;
    }
    std::vector<std::unique_ptr<Lister>> listers;
    for (unsigned i = 0; i < WalkThreads; ++i) listers.push_back(std::make_unique<Lister>(*this));
    if (!listers[0]->Enter(folder.Get(), PendingFolder{root, std::string(), FolderIdentity(), false})) {
      walk_.Result = ResultOfError(GetLastError());
      return;
    }
    // Nothing can fail the walk from here on: a folder below that cannot be listed is only named.
    if (report_ && report_->rootRead) report_->rootRead(FolderOk);
    FormGroups(std::move(listers[0]->Found()));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ReportDoneGroups();
    }
    // Every plain folder before any link; then of the links the first by name, so that of several
    // links to one folder the same one is followed every time, and again the plain folders below it.
    for (;;) {
      if (!plain_.empty()) {
        std::vector<std::thread> threads;
        for (size_t i = 1; i < listers.size(); ++i) threads.emplace_back(&Walker::Work, this, std::ref(*listers[i]));
        Work(*listers[0]);
        for (std::thread& thread : threads) thread.join();
      }
      if (links_.empty() || Stopped()) break;
      auto first = std::min_element(links_.begin(), links_.end(), [](const PendingFolder& a, const PendingFolder& b) {
        return a.relative < b.relative;
      });
      PendingFolder link = std::move(*first);
      links_.erase(first);
      listers[0]->Visit(link);
    }
    if (!report_) {
      size_t count = 0;
      for (const Group& group : groups_) count += group.entries.size();
      walk_.Entries.reserve(count);
      for (Group& group : groups_)
        walk_.Entries.insert(walk_.Entries.end(), std::make_move_iterator(group.entries.begin()),
                             std::make_move_iterator(group.entries.end()));
    }
    for (const auto& lister : listers) lister->MoveUnreadableTo(walk_);
    std::sort(walk_.Unreadable.begin(), walk_.Unreadable.end());
  }

  // A sub-folder met in a listing, to be walked with the part of its parent.
  void Add(PendingFolder folder, bool link) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (folder.group == RootGroup) {
      top_.push_back({std::move(folder), link});  // the root's listing, on one thread: parts are formed after it
      return;
    }
    ++groups_[static_cast<size_t>(folder.group)].outstanding;
    if (link) {
      links_.push_back(std::move(folder));
      return;
    }
    plain_[folder.group].push_back(std::move(folder));
    more_.notify_one();
  }
  // A folder of a part listed (or found unreadable): what it held goes to its part, which is
  // reported once complete.
  void Listed(int group, std::vector<CatalogueEntry>& found) {
    std::lock_guard<std::mutex> lock(mutex_);
    Group& part = groups_[static_cast<size_t>(group)];
    part.entries.insert(part.entries.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    found.clear();
    if (--part.outstanding == 0) ReportDoneGroups();
  }
  // Whether a folder is met for the first time.
  bool FirstVisit(const FolderIdentity& identity) {
    std::lock_guard<std::mutex> lock(mutex_);
    return visited_.insert(identity).second;
  }

 private:
  static bool IsFolder(HANDLE handle) {
    FILE_BASIC_INFO basic;
    return GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) &&
           (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  static bool IsFile(const std::wstring& path) {
    std::wstring file = path.substr(0, path.size() - 1);  // without the '\' a folder's path ends with
    DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool Stopped() const { return stop_ && stop_->load(); }

  // The parts, from the root's sub-folders and templates, in the order the tree shows them (a
  // representative of each sorted as the catalogue is: a folder by its own path, which sorts as
  // everything below it does), or as met when no order is asked for.
  void FormGroups(std::vector<CatalogueEntry> rootTemplates) {
    std::vector<CatalogueEntry> representatives;
    representatives.reserve(top_.size() + rootTemplates.size());
    for (const TopFolder& top : top_) representatives.push_back(MakeCatalogueEntry(top.folder.relative, 0));
    for (const CatalogueEntry& entry : rootTemplates) representatives.push_back(MakeCatalogueEntry(entry.Path, 0));
    for (size_t i = 0; i < representatives.size(); ++i) representatives[i].Time = i;  // which one it stands for
    if (order_) SortCatalogue(representatives, *order_);
    std::lock_guard<std::mutex> lock(mutex_);
    bool afterTemplate = false;
    for (const CatalogueEntry& representative : representatives) {
      const size_t index = static_cast<size_t>(representative.Time);
      if (index < top_.size()) {
        groups_.emplace_back();
        groups_.back().outstanding = 1;
        TopFolder& top = top_[index];
        top.folder.group = static_cast<int>(groups_.size() - 1);
        if (top.link)
          links_.push_back(std::move(top.folder));
        else
          plain_[top.folder.group].push_back(std::move(top.folder));
        afterTemplate = false;
      } else {
        if (!afterTemplate) groups_.emplace_back();
        groups_.back().entries.push_back(std::move(rootTemplates[index - top_.size()]));
        afterTemplate = true;
      }
    }
    top_.clear();
  }

  // Hands over the parts now complete that follow the last one reported (with mutex_ held).
  void ReportDoneGroups() {
    if (!report_ || !report_->part || Stopped()) return;
    for (; reported_ < groups_.size() && groups_[reported_].outstanding == 0; ++reported_)
      report_->part(std::move(groups_[reported_].entries));
  }

  // Lists plain folders until none is left and no other thread can find more: those of the
  // earliest part first, so that the parts come complete in their order.
  void Work(Lister& lister) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (Stopped()) {
        more_.notify_all();
        return;
      }
      if (!plain_.empty()) {
        std::vector<PendingFolder>& earliest = plain_.begin()->second;
        PendingFolder next = std::move(earliest.back());
        earliest.pop_back();
        if (earliest.empty()) plain_.erase(plain_.begin());
        ++busy_;
        lock.unlock();
        lister.Visit(next);
        lock.lock();
        if (--busy_ == 0 && plain_.empty()) more_.notify_all();
      } else if (busy_ == 0) {
        return;
      } else {
        more_.wait(lock);
      }
    }
  }

  struct TopFolder {
    PendingFolder folder;
    bool link;
  };

  FolderWalk& walk_;
  const TreeOrder* order_;
  const FolderWalkReport* report_;
  const std::atomic<bool>* stop_;
  std::mutex mutex_;  // guards what follows
  std::condition_variable more_;  // a folder was added, the last busy thread is done, or the walk stops
  std::set<FolderIdentity> visited_;
  std::map<int, std::vector<PendingFolder>> plain_;  // by part
  std::vector<PendingFolder> links_;
  std::vector<TopFolder> top_;  // the root's sub-folders, until the parts are formed
  std::vector<Group> groups_;
  size_t reported_ = 0;  // the parts reported so far
  unsigned busy_ = 0;  // threads listing a folder
};

void Lister::Visit(const PendingFolder& folder) {
  Handle handle(OpenFolderHandle(folder.path));
  if (!handle.Valid() || !Enter(handle.Get(), folder)) unreadable_.push_back(folder.relative);
  walker_.Listed(folder.group, found_);
}

bool Lister::Enter(HANDLE handle, PendingFolder folder) {
  if (!folder.known && !IdentityOf(handle, folder.identity)) return false;
  if (!walker_.FirstVisit(folder.identity)) return true;
  char* bytes = reinterpret_cast<char*>(listing_.data());
  for (bool first = true;; first = false) {
    if (!GetFileInformationByHandleEx(handle, first ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo, bytes,
                                      static_cast<DWORD>(ListingBytes)))
      return GetLastError() == ERROR_NO_MORE_FILES;
    for (size_t at = 0;;) {
      const auto* item = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + at);
      Take(*item, folder);
      if (item->NextEntryOffset == 0) break;
      at += item->NextEntryOffset;
    }
  }
}

void Lister::Take(const FILE_ID_BOTH_DIR_INFO& item, const PendingFolder& folder) {
  const wchar_t* name = item.FileName;
  size_t length = item.FileNameLength / sizeof(wchar_t);
  if ((length == 1 && name[0] == L'.') || (length == 2 && name[0] == L'.' && name[1] == L'.')) return;
  // The path is built once, in one allocation: a UTF-16 unit is at most 3 bytes of UTF-8. A name
  // that is not whole UTF-16 (a lone surrogate) has no UTF-8 form to be found by again.
  std::string relative;
  relative.reserve(folder.relative.size() + 3 * length);
  relative = folder.relative;
  relative.resize(folder.relative.size() + 3 * length);
  int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, name, static_cast<int>(length),
                                  &relative[folder.relative.size()], static_cast<int>(3 * length), nullptr, nullptr);
  if (bytes <= 0) return;
  relative.resize(folder.relative.size() + static_cast<size_t>(bytes));
  if (item.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    if ((item.FileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) ||
        IsVersionControlFolder(relative.substr(folder.relative.size())))
      return;
    bool link = item.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    FolderIdentity identity{folder.identity.Volume, static_cast<uint64_t>(item.FileId.QuadPart)};
    walker_.Add({folder.path + std::wstring(name, length) + L'\\', relative + '\\', identity, !link && identity.Index != 0,
                 folder.group},
                link);
    return;
  }
  long long size = item.EndOfFile.QuadPart;
  if (item.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    size = LinkedFileSize(folder.path + std::wstring(name, length));
  info_.Name = std::move(relative);
  info_.UncompressedSize = static_cast<uint32_t>(std::min<long long>(size, 0xFFFFFFFF));
  if (!IsTemplateEntry(info_)) return;
  found_.push_back(MakeCatalogueEntry(std::move(info_.Name), info_.UncompressedSize));
  found_.back().Time = static_cast<uint64_t>(item.LastWriteTime.QuadPart);
}

}  // namespace

std::string FolderResultText(int result) {
  switch (result) {
    case FolderOk:
      return "read";
    case FolderMissing:
      return "it does not exist (any more)";
    case FolderNotAFolder:
      return "it is a file, not a folder";
    case FolderAccessDenied:
      return "access is denied";
    case FolderLocked:
      return "another program holds it open and lets no one read it";
    case FolderTooLarge:
      return "it is larger than " + std::to_string(MaxEntrySize / (1024 * 1024)) + " MB";
    case FolderOutOfMemory:
      return "there is not enough memory";
    case FolderBadName:
      return "its name leads outside the folder";
    default:
      return "the system could not read it";
  }
}

bool IsFolderRelativeName(const std::string& relative) {
  if (relative.empty() || relative.find_first_of("/:") != std::string::npos) return false;
  for (size_t start = 0;;) {
    size_t end = relative.find('\\', start);
    std::string part = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.find_first_not_of('.') == std::string::npos) return false;  // empty, ".", "..", ...
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool IsVersionControlFolder(const std::string& name) {
  std::string lower = LowerAscii(name);
  return lower == ".git" || lower == ".svn" || lower == ".hg";
}

FolderWalk WalkTemplateFolder(const std::string& folder) {
  FolderWalk walk;
  std::wstring root = LongFolderPath(folder);
  if (root.empty()) {
    walk.Result = FolderMissing;
    return walk;
  }
  Walker(walk).Run(root);
  if (walk.Result != FolderOk) walk.Entries.clear();
  return walk;
}

FolderWalk WalkTemplateFolderInParts(const std::string& folder, TreeOrder order, const FolderWalkReport& report,
                                     const std::atomic<bool>& stop) {
  FolderWalk walk;
  std::wstring root = LongFolderPath(folder);
  if (root.empty())
    walk.Result = FolderMissing;
  else
    Walker(walk, &order, &report, &stop).Run(root);
  if (walk.Result != FolderOk && report.rootRead) report.rootRead(walk.Result);
  return walk;
}

int ReadTemplateFile(const std::string& folder, const std::string& relative, EntryBuffer& buffer) {
  return ReadTemplateFileBelow(LongFolderPath(folder), relative, buffer);
}

int ReadTemplateFileBelow(const std::wstring& root, const std::string& relative, EntryBuffer& buffer) {
  if (!IsFolderRelativeName(relative)) return FolderBadName;
  if (root.empty()) return FolderMissing;
  // Others may go on writing, renaming and removing the file while it is read.
  Handle file(CreateFileW((root + Wide(relative)).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.Valid()) return ResultOfError(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.Get(), &size)) return ResultOfError(GetLastError());
  if (size.QuadPart > MaxEntrySize) return FolderTooLarge;
  size_t count = static_cast<size_t>(size.QuadPart);
  if (!buffer.Reserve(count + 1)) return FolderOutOfMemory;
  // A file cut short meanwhile gives what it still holds; one that grew, what it held when opened.
  size_t done = 0;
  while (done < count) {
    DWORD read = 0;
    if (!ReadFile(file.Get(), buffer.Data() + done, static_cast<DWORD>(count - done), &read, nullptr))
      return ResultOfError(GetLastError());
    if (read == 0) break;
    done += read;
  }
  buffer.Data()[done] = '\0';
  return static_cast<int>(done);
}

int FolderSource::Open(const std::string& folder, FolderWatch::Callback onChange) {
  Close();
  folder_ = folder;
  if (onChange) watch_.Start(folder, std::move(onChange));
  return Refresh();
}

int FolderSource::Refresh() {
  walk_ = WalkTemplateFolder(folder_);
  return walk_.Result;
}

void FolderSource::Close() {
  watch_.Stop();
  walk_ = FolderWalk();
  folder_.clear();
}
