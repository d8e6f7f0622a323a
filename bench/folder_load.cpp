// The same 20,000 templates as a folder and as an archive, laid out as the archive-load benchmark's
// (25 areas of 20 topics of 40 templates, 500 folders), with the search benchmark's texts (sizes
// and encodings as real collections have them): the catalogue each makes (walk, sort, tree
// plan), the whole load into ArchiveTree for the archive beside the folder's with the same tree
// filling, and reading every template whole, as the whole-text search does.
// Run it in a Wine session (scripts/wine-session.sh); bench/README.md has its figures.
//
//   bench_folder_load.exe [folder]   makes its templates in folder once and leaves them there
//                                    (default: the temp folder, cleaned up afterwards)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "archive/catalogue.h"
#include "archive/folder_paths.h"
#include "archive/folder_source.h"
#include "archive/open_template_source.h"
#include "archive/template_names.h"
#include "archive/tree_order.h"
#include "archive/zip_archive.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/files.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "shell/folder_view.h"
#include "purebasic_text.h"
#include "support/archive_catalogue.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"
#include "support/main_window_members.h"

namespace {

MainWindow Bench;  // the controls the shell's functions work on

constexpr int Areas = 25, TopicsPerArea = 20, FilesPerTopic = 40;
constexpr int Templates = Areas * TopicsPerArea * FilesPerTopic;
constexpr int Rounds = 7;
constexpr int ReadThreads = 4;  // figures are the best of this many runs (the machine is shared)


// The best of Rounds runs of what, in ms.
double Best(const std::function<void()>& what) {
  double best = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    double start = Now();
    what();
    best = std::min(best, Now() - start);
  }
  return best;
}

// The best of Rounds runs of each of whats, in ms, the runs taken in turn, so that a busy minute
// of the shared machine weighs on each alike.
std::vector<double> BestInTurns(const std::vector<std::function<void()>>& whats) {
  std::vector<double> best(whats.size(), 1e30);
  for (int round = 0; round < Rounds; ++round)
    for (size_t i = 0; i < whats.size(); ++i) {
      double start = Now();
      whats[i]();
      best[i] = std::min(best[i], Now() - start);
    }
  return best;
}

// Writes the templates as an archive (deflated, as collections are shared) and as a folder.
size_t MakeTemplates(const std::string& archive, const std::string& folder) {
  const char* names[] = {"Window", "Gadget", "Sprite", "Network", "File", "String", "List", "Map"};
  std::vector<zipfix::Entry> entries;
  size_t total = 0;
  for (int a = 0; a < Areas; ++a)
    for (int t = 0; t < TopicsPerArea; ++t) {
      char topic[64];
      std::snprintf(topic, sizeof topic, "Area%02d\\%s%02d\\", a, names[t % 8], t);
      CreateFolders(folder + topic);
      for (int f = 0; f < FilesPerTopic; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "Template%05d.pb", (a * TopicsPerArea + t) * FilesPerTopic + f);
        std::string text = benchtext::Template(benchtext::TemplateSize(), benchtext::RandomStyle());
        text.resize(std::min<size_t>(text.size(), 1048576));
        total += text.size();
        WriteFileBytes(folder + topic + name, text);
        std::string stored = std::string(topic) + name;
        std::replace(stored.begin(), stored.end(), '\\', '/');
        entries.push_back(zipfix::Deflated(stored, text));
      }
    }
  zipfix::Write(archive, entries);
  return total;
}

// Every folder below folder (itself first), as "\\?\" paths ending with '\'.
void CollectFolders(const std::wstring& folder, std::vector<std::wstring>& folders) {
  folders.push_back(folder);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  do
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.cFileName[0] != L'.')
      CollectFolders(folder + data.cFileName + L"\\", folders);
  while (FindNextFileW(find, &data));
  FindClose(find);
}

// The floors of a folder's walk: each way the system lists one folder, without anything done with
// the names, over a known list of folders shared out to threads; the count of names listed.
enum class Listing { FindBasic, FindStandard, IdBothDirectory, FullDirectory, OpenOnly, OpenAndIdentity };

int ListOne(Listing how, const std::wstring& folder, std::vector<LONGLONG>& buffer) {
  if (how == Listing::FindBasic || how == Listing::FindStandard) {
    bool basic = how == Listing::FindBasic;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW((folder + L"*").c_str(), basic ? FindExInfoBasic : FindExInfoStandard, &data,
                                   FindExSearchNameMatch, nullptr, basic ? FIND_FIRST_EX_LARGE_FETCH : 0);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int names = 0;
    do ++names;
    while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
  }
  HANDLE handle = OpenFolderHandle(folder);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  int names = 0;
  if (how == Listing::OpenAndIdentity) {
    FolderIdentity identity;
    IdentityOf(handle, identity);
  } else if (how != Listing::OpenOnly) {
    bool id = how == Listing::IdBothDirectory;
    char* bytes = reinterpret_cast<char*>(buffer.data());
    for (bool first = true;; first = false) {
      FILE_INFO_BY_HANDLE_CLASS kind = id ? (first ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo)
                                          : (first ? FileFullDirectoryRestartInfo : FileFullDirectoryInfo);
      if (!GetFileInformationByHandleEx(handle, kind, bytes, static_cast<DWORD>(buffer.size() * sizeof(LONGLONG))))
        break;
      for (size_t at = 0;; ++names) {
        DWORD next = *reinterpret_cast<const DWORD*>(bytes + at);  // NextEntryOffset leads every record
        if (next == 0) break;
        at += next;
      }
      ++names;
    }
  }
  CloseHandle(handle);
  return names;
}

int ListAll(Listing how, const std::vector<std::wstring>& folders, int threadCount) {
  std::atomic<size_t> next{0};
  std::atomic<int> names{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t)
    threads.emplace_back([&] {
      std::vector<LONGLONG> buffer(64 * 1024 / sizeof(LONGLONG));
      for (size_t i; (i = next++) < folders.size();) names += ListOne(how, folders[i], buffer);
    });
  for (std::thread& thread : threads) thread.join();
  return names;
}

void ReportFloors(const std::string& folder, double archiveCatalogue) {
  std::vector<std::wstring> folders;
  CollectFolders(LongFolderPath(folder), folders);
  struct Way {
    Listing how;
    const char* label;
  };
  const Way ways[] = {{Listing::FindBasic, "FindFirstFileExW, FindExInfoBasic, large fetch"},
                      {Listing::FindStandard, "FindFirstFileExW, FindExInfoStandard"},
                      {Listing::IdBothDirectory, "handle + FileIdBothDirectoryInfo (the walk's)"},
                      {Listing::FullDirectory, "handle + FileFullDirectoryInfo (no ids, no short names)"},
                      {Listing::OpenOnly, "open and close each folder, nothing listed"},
                      {Listing::OpenAndIdentity, "open, GetFileInformationByHandle, close"}};
  std::printf("floors of the walk, %zu folders listed from a list made beforehand, best of %d (archive catalogue %.1f ms):\n",
              folders.size(), Rounds, archiveCatalogue);
  for (const Way& way : ways)
    for (int threads : {1, 4}) {
      int names = 0;
      double time = Best([&] { names = ListAll(way.how, folders, threads); });
      std::printf("  %-56s %d thread%s %6.1f ms (%d names)\n", way.label, threads, threads > 1 ? "s" : " ", time, names);
    }
}

HWND Child(HWND parent, const char* cls, DWORD style, int number) {
  HWND control =
      CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 400, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), GetModuleHandleA(nullptr), nullptr);
  TakeAsMember(Bench, number, control);
  return control;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<TestFolder> scratch;
  std::string base;
  if (argc > 1) {
    base = std::string(argv[1]) + "\\";
  } else {
    scratch.reset(new TestFolder());
    base = scratch->Path();
  }
  std::string archive = base + "qb_bench_folder.zip", folder = base + "qb_bench_folder\\";
  if (!FileExists(archive)) {
    RemoveTree(folder);
    size_t total = MakeTemplates(archive, folder);
    std::printf("made %d templates, %.1f MB of text, the archive %.1f MB\n", Templates, total / 1e6,
                FileSizeOf(archive) / 1e6);
  }
  std::printf("archive: %s\nfolder: %s\n", archive.c_str(), folder.c_str());

  size_t sorted = 0;
  auto plan = [&sorted](std::vector<CatalogueEntry> catalogue) {
    SortCatalogue(catalogue, TreeOrder::Bytes);
    sorted = PlanTree(catalogue).size();
  };
  double archiveCatalogue = Best([&] { plan(ArchiveCatalogue(archive)); });
  size_t archiveNodes = sorted;
  double folderCatalogue = Best([&] { plan(WalkTemplateFolder(folder).Entries); });
  std::printf(
      "catalogue (walk, sort, tree plan; %zu / %zu nodes), best of %d: archive %.1f ms, folder %.1f ms, "
      "folder / archive %.2f (target 1.30 or less)\n",
      archiveNodes, sorted, Rounds, archiveCatalogue, folderCatalogue, folderCatalogue / archiveCatalogue);
  ReportFloors(folder, archiveCatalogue);

  // The archive's whole load into a hidden window's tree; the folder's is its catalogue and the
  // same tree filling (all of the load but the catalogue).
  InitCommonControls();
  HWND window = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  HWND tree = Child(window, WC_TREEVIEWA, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, ArchiveTree);
  Child(window, WC_LISTVIEWA, LVS_REPORT, ResultsList);
  Child(window, "EDIT", ES_READONLY, ArchivePathField);
  Child(window, "BUTTON", BS_GROUPBOX, ArchiveFrame);
  TakeAsMember(Bench, StatusBar, CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, StatusBar));
  const std::vector<double> loads = BestInTurns({
      [&] {
        ClearTree(tree);
        StopWatchingFolder();
        LoadArchive(Bench, archive);
      },
      // The folder's own load, watch included, as LoadArchive makes it: each part of the walk
      // sorted and put into the tree while the walk goes on.
      [&] {
        ClearTree(tree);
        LoadArchive(Bench, folder);
      },
      // The folder's load as it was before its parts: watched, walked whole, then the tree filled.
      [&] {
        ClearTree(tree);
        WatchShownFolder(folder);
        FolderWalk walk = WalkTemplateFolder(folder);
        const size_t count = walk.Entries.size();
        ShowCatalogue(tree, std::move(walk.Entries));
        ShowLoadedTexts(Bench, folder, count);
      },
      // What a load that fills the tree while the walk goes on could reach: the archive's load
      // with the folder's walk on another thread at the same time, both ended.
      [&] {
        ClearTree(tree);
        StopWatchingFolder();
        std::thread walk([&] { WalkTemplateFolder(folder); });
        LoadArchive(Bench, archive);
        walk.join();
      },
  });
  const double load = loads[0], inParts = loads[1], atOnce = loads[2], overlapped = loads[3];
  const double filling = load - archiveCatalogue;
  std::printf(
      "load into the tree (%d nodes), best of %d, in turns: archive %.1f ms (the tree's filling %.1f ms); folder in "
      "parts %.1f ms, folder / archive %.2f (target 1.30 or less); the folder walked whole, then filled, %.1f ms "
      "(%.2f; its catalogue plus that filling %.1f ms); in parts / whole %.2f\n",
      TreeItemCount(tree), Rounds, load, filling, inParts, inParts / load, atOnce, atOnce / load,
      folderCatalogue + filling, inParts / atOnce);
  std::printf("  the archive's load with the folder's walk beside it on another thread: %.1f ms, / archive %.2f\n",
              overlapped, overlapped / load);
  StopWatchingFolder();
  DestroyWindow(window);

  // Every template read whole, in catalogue order, as the whole-text search reads them.
  EntryBuffer buffer;
  size_t archiveBytes = 0, folderBytes = 0;
  double archiveRead = Best([&] {
    archiveBytes = 0;
    ZipArchive zip;
    zip.Open(archive);
    EntryInfo info;
    for (int step = zip.GoToFirstEntry(); step == ArchiveOk; step = zip.GoToNextEntry()) {
      if (zip.GetEntryInfo(info) != ArchiveOk || !IsTemplateEntry(info)) continue;
      int count = zip.ReadEntryWhole(buffer);
      if (count > 0) archiveBytes += static_cast<size_t>(count);
    }
  });
  std::vector<CatalogueEntry> catalogue = WalkTemplateFolder(folder).Entries;
  double folderRead = Best([&] {
    folderBytes = 0;
    for (const CatalogueEntry& entry : catalogue) {
      int count = ReadTemplateFile(folder, entry.Path, buffer);
      if (count > 0) folderBytes += static_cast<size_t>(count);
    }
  });
  double bareOpen = Best([&] {
    for (const CatalogueEntry& entry : catalogue) {
      HANDLE file = CreateFileW(Wide(folder + entry.Path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
  });
  std::printf("  floor of the folder's reads: opening and closing every template, nothing read, %.0f ms\n", bareOpen);
  // The same through the folder's TemplateSource on ReadThreads threads, each with a reader of its
  // own, as a search on worker threads reads.
  std::unique_ptr<TemplateSource> source = OpenTemplateSource(folder);
  size_t threadBytes = 0;
  double threadRead = Best([&] {
    std::atomic<size_t> next{0}, bytes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ReadThreads; ++t)
      threads.emplace_back([&] {
        std::unique_ptr<TemplateReader> reader = source->OpenReader();
        EntryBuffer own;
        for (size_t i; reader && (i = next++) < catalogue.size();) {
          int count = reader->ReadWhole(EntryRef(catalogue[i].Path), own);
          if (count > 0) bytes += static_cast<size_t>(count);
        }
      });
    for (std::thread& thread : threads) thread.join();
    threadBytes = bytes;
  });
  std::printf("  the folder's reads on %d threads, a reader each: %.0f ms (%.1f MB)\n", ReadThreads, threadRead,
              threadBytes / 1e6);
  std::printf(
      "read every template whole (%.1f / %.1f MB), best of %d: archive %.0f ms (inflating with its CRC "
      "check), folder %.0f ms, folder / archive %.2f\n",
      archiveBytes / 1e6, folderBytes / 1e6, Rounds, archiveRead, folderRead, folderRead / archiveRead);
  return archiveBytes == folderBytes && threadBytes == folderBytes && catalogue.size() == static_cast<size_t>(Templates) ? 0 : 1;
}
