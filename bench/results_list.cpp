// A search that lists 10,000 results in the real MainWindow, shown on the screen: a names-only
// search over an archive whose 10,000 templates all match, dispatched as the Search button's
// click, up to the painted window. Beside it the names search alone (no window), which is what
// the listing adds to.
//
//   bench_results_list.exe [rows [rounds]]   (in a Wine session; 10,000 rows, best of 3 rounds)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "archive/archive_search.h"
#include "archive/zip_template_source.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "support/build_paths.h"
#include "support/zip_writer.h"
#include "platform/button.h"
#include "platform/window.h"

namespace {


std::string TempArchivePath() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "quillbox_bench_results.zip";
}

// rows templates in 100 folders, every name holding "Found".
void MakeArchive(const std::string& path, int rows) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < rows; ++i)
    entries.push_back(zipfix::Stored("Folder" + std::to_string(i % 100) + "/Found" + std::to_string(i) + ".pb",
                                     "Debug " + std::to_string(i) + "\r\n"));
  zipfix::Write(path, entries);
}

int ListedRows() { return static_cast<int>(SendMessageW(ChildOfNumber(main_window::Handle, ResultsList), LVM_GETITEMCOUNT, 0, 0)); }

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ResetProgramState();
  if (!LoadLibraryA((StandInInstallation() + "Compilers\\Scintilla.dll").c_str())) {
    std::printf("the stand-in editing component could not be loaded\n");
    return 1;
  }
  const std::string archive = TempArchivePath();
  MakeArchive(archive, rows);

  BuildMainWindow();
  if (!main_window::Handle || !ChildOfNumber(main_window::Handle, ResultsList)) {
    std::printf("MainWindow has no ResultsList\n");
    return 1;
  }
  SetForegroundWindow(main_window::Handle);
  PumpWaitingMessages();
  // Loaded as the window loads it: the search goes through the tree's catalogue.
  Env.CurrentArchive = archive;
  if (!LoadArchive(*main_window::Current(), archive)) {
    std::printf("the archive could not be loaded\n");
    return 1;
  }
  Button(ChildOfNumber(main_window::Handle, OnlyInFilenameOption)).SetCheckState(BST_CHECKED);
  Button(ChildOfNumber(main_window::Handle, InWholeTextOption)).SetCheckState(BST_UNCHECKED);
  SetWindowTextW(ChildOfNumber(main_window::Handle, SearchTextField), L"Found");

  ZipTemplateSource source(archive);
  std::vector<CatalogueEntry> catalogue;
  source.ReadCatalogue(catalogue);
  SearchRequest names;
  names.Text = "Found";
  names.NamesOnly = true;
  double best = 1e30, bestNames = 1e30;
  for (int round = 0; round < rounds; ++round) {
    double start = Now();
    int found = static_cast<int>(SearchTemplates(source, catalogue, names).size());
    bestNames = std::min(bestNames, Now() - start);
    if (found != rows) {
      std::printf("the names search found %d of %d\n", found, rows);
      return 1;
    }
    SetWindowTextW(ChildOfNumber(main_window::Handle, SearchTextField), L"");
    PumpWaitingMessages();
    start = Now();
    // The text typed (a names search starts with it), then the search button's click.
    SetWindowTextW(ChildOfNumber(main_window::Handle, SearchTextField), L"Found");
    SendMessageW(ChildOfNumber(main_window::Handle, SearchButton), BM_CLICK, 0, 0);
    // The rows come from the search's workers by posted messages: handled as the main loop does
    // until the end is announced, then the window painted with them.
    while (!LiveSearch.announced && Now() - start < 60000) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      if (!LiveSearch.announced) Sleep(0);
    }
    const double searched = Now() - start;
    UpdateWindow(main_window::Handle);
    PumpWaitingMessages();
    double took = Now() - start;
    std::printf("(every row listed after %.1f ms) ", searched);
    best = std::min(best, took);
    std::printf("round %d: %.1f ms, %d rows listed\n", round + 1, took, ListedRows());
    if (ListedRows() != rows) return 1;
  }
  std::printf("\nsearch listing %d results in MainWindow, up to the painted window: %8.1f ms (best of %d)\n", rows,
              best, rounds);
  std::printf("the names search alone:                                   %8.1f ms\n", bestNames);
  std::printf("the window's share (listing, showing the first result):    %8.1f ms\n", best - bestNames);
  ShowWindow(main_window::Handle, SW_HIDE);
  DestroyWindow(main_window::Handle);
  DeleteFileW(Wide(archive).c_str());
  return 0;
}
