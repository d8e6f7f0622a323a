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

#include "codeview/search.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "settings/settings_state.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "support/build_paths.h"
#include "support/zip_writer.h"
#include "platform/button.h"
#include "platform/window.h"

namespace {

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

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
  Env.CurrentArchive = archive;
  Button(ChildOfNumber(main_window::Handle, OnlyInFilenameOption)).SetCheckState(BST_CHECKED);
  Button(ChildOfNumber(main_window::Handle, InWholeTextOption)).SetCheckState(BST_UNCHECKED);
  SetWindowTextW(ChildOfNumber(main_window::Handle, SearchTextField), L"Found");

  double best = 1e30, bestNames = 1e30;
  for (int round = 0; round < rounds; ++round) {
    double start = Now();
    int found = SearchArchive(archive, "Found", false, true);
    bestNames = std::min(bestNames, Now() - start);
    if (found != rows) {
      std::printf("the names search found %d of %d\n", found, rows);
      return 1;
    }
    start = Now();
    SendMessageW(ChildOfNumber(main_window::Handle, SearchButton), BM_CLICK, 0, 0);  // the search button's click, handled as it arrives
    UpdateWindow(main_window::Handle);
    PumpWaitingMessages();  // what the list put off until its drawing came back on
    double took = Now() - start;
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
