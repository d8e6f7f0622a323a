// Searching a 20,000-entry template archive: names only, and whole text with one and three
// words in both letter-case modes, next to an inflate-only pass over the same templates with
// the same archive layer (the floor). Peak memory is measured in a process of its own.
//
//   bench_search.exe [archive]   builds the archive when it is missing, then measures
//   bench_search.exe --make <archive> | --measure <archive> | --costs
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/template_names.h"
#include "archive/zip_archive.h"
#include "codeview/search.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "purebasic_text.h"
#include "support/zip_writer.h"

namespace {

using benchtext::Random;

constexpr int EntryCount = 20000;
constexpr int FolderCount = 500;
constexpr int Rounds = 5;  // each figure is the best of this many runs

void MakeArchive(const std::string& path) {
  std::vector<zipfix::Entry> entries;
  entries.reserve(EntryCount);
  size_t total = 0, largest = 0;
  for (int i = 0; i < EntryCount; ++i) {
    // Mostly small templates, some larger, a few big ones; one in twenty is not a template.
    unsigned kind = Random(100);
    size_t size = kind < 70 ? 400 + Random(3000) : kind < 97 ? 3000 + Random(12000) : 20000 + Random(80000);
    char name[96];
    const char* ext = i % 20 == 7 ? "txt" : i % 3 == 0 ? "pbi" : "pb";
    std::snprintf(name, sizeof name, "Folder%03d/%s/%s%05d.%s", i % FolderCount, benchtext::Name(i % 7), benchtext::Name(static_cast<int>(Random(18))), i, ext);
    std::string text = benchtext::Template(size);
    total += text.size();
    largest = std::max(largest, text.size());
    entries.push_back(zipfix::Deflated(name, text));
  }
  zipfix::Write(path, entries);
  std::printf("archive: %s\n  %d entries in %d folders, %.1f MB of text, largest %zu bytes, %.1f MB on disk\n",
              path.c_str(), EntryCount, FolderCount, total / 1e6, largest, FileSizeOf(path) / 1e6);
}

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The floor: every template inflated once, into one buffer grown to the largest, nothing else.
int InflateOnly(const std::string& path, uint32_t& largest) {
  int templates = 0;
  if (!OpenArchive(path)) return 0;
  std::vector<char> buffer;
  for (int walk = GoToFirstEntry(); walk == ArchiveOk; walk = GoToNextEntry()) {
    EntryInfo entry;
    if (GetEntryInfo(entry) != ArchiveOk || !IsTemplateName(entry.Name) || entry.UncompressedSize == 0) continue;
    if (buffer.size() < entry.UncompressedSize) buffer.resize(entry.UncompressedSize);
    if (ReadEntry(buffer.data(), entry.UncompressedSize) > 0) ++templates;
    largest = std::max(largest, entry.UncompressedSize);
  }
  CloseArchive();
  return templates;
}

// The walk alone: what a names-only search cannot go below.
int WalkOnly(const std::string& path) {
  int entries = 0;
  if (!OpenArchive(path)) return 0;
  for (int walk = GoToFirstEntry(); walk == ArchiveOk; walk = GoToNextEntry()) {
    EntryInfo entry;
    if (GetEntryInfo(entry) == ArchiveOk) ++entries;
  }
  CloseArchive();
  return entries;
}

size_t PrivateBytes(bool peak) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return peak ? counters.PeakPagefileUsage : counters.PagefileUsage;
}

// The controls a search writes to, as MainWindow has them (hidden).
void BuildSearchControls() {
  InitCommonControls();
  HWND window = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  auto child = [window](const char* cls, DWORD style, int number) {
    RegisterControl(number, CreateWindowExA(0, cls, "", WS_CHILD | style, 193, 20, 53, 20, window,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)),
                                            GetModuleHandleA(nullptr), nullptr));
  };
  child(PROGRESS_CLASSA, PBS_SMOOTH, SearchProgressBar);
  child("BUTTON", WS_VISIBLE | BS_PUSHBUTTON, SearchButton);
  RegisterControl(StatusBar, CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, StatusBar));
}

void Measure(const std::string& path) {
  BuildSearchControls();
  const size_t baseline = PrivateBytes(false);
  struct Case {
    const char* text;
    bool caseSensitive;
    bool namesOnly;
    double best = 1e30;
    int results = 0;
  } cases[] = {
      {"move", false, true},
      {"Move", true, true},
      {"openwindow", false, false},
      {"OpenWindow", true, false},
      {"openwindow buttongadget receivenetworkdata", false, false},
      {"OpenWindow ButtonGadget ReceiveNetworkData", true, false},
  };
  // Rounds over everything, floors included, so that a slow stretch of the machine hits all alike.
  uint32_t largest = 0;
  int templates = 0, entries = 0;
  double floor = 1e30, walk = 1e30;
  auto timed = [](double& best, auto run) {
    double start = Now();
    run();
    best = std::min(best, Now() - start);
  };
  for (int round = 0; round < Rounds; ++round) {
    timed(floor, [&] { templates = InflateOnly(path, largest); });
    timed(walk, [&] { entries = WalkOnly(path); });
    for (Case& c : cases) timed(c.best, [&] { c.results = SearchArchive(path, c.text, c.caseSensitive, c.namesOnly); });
  }
  std::printf("best of %d rounds\n", Rounds);
  std::printf("floor, inflate only: %8.1f ms  (%d templates)\n", floor, templates);
  std::printf("walk only:           %8.1f ms  (%d entries)\n\n", walk, entries);
  std::printf("%-46s %-6s %-6s %9s %8s %14s\n", "search text", "case", "scope", "ms", "results", "x floor/walk");
  for (const Case& c : cases) {
    std::printf("%-46s %-6s %-6s %9.1f %8d %14.2f\n", c.text, c.caseSensitive ? "exact" : "any",
                c.namesOnly ? "names" : "text", c.best, c.results, c.best / (c.namesOnly ? walk : floor));
  }
  size_t growth = PrivateBytes(true) - baseline;
  std::printf("\npeak private memory above the start: %.2f MB (largest template %.2f MB)\n", growth / 1048576.0,
              largest / 1048576.0);
}

// What one round of the message queue and one progress update cost here: the reason the
// search handles waiting messages on a time interval rather than after every entry.
void CallCosts() {
  BuildSearchControls();
  const int calls = 5000;
  auto perCall = [calls](const char* what, auto call) {
    double start = Now();
    for (int i = 0; i < calls; ++i) call(i);
    std::printf("%-28s %8.1f us per call\n", what, (Now() - start) * 1000.0 / calls);
  };
  perCall("PumpWaitingMessages", [](int) { PumpWaitingMessages(); });
  perCall("progress bar PBM_SETPOS", [](int i) { SendMessageA(Control(SearchProgressBar), PBM_SETPOS, i % 101, 0); });
  perCall("GetTickCount", [](int) { GetTickCount(); });
}

std::string DefaultArchivePath() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "quillbox_bench_search.zip";
}

// Measuring in a fresh process keeps the archive's construction out of the memory figure.
int MeasureInChild(const std::string& path) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = "\"" + std::string(self) + "\" --measure \"" + path + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return 1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--make" && argc > 2) {
    MakeArchive(argv[2]);
    return 0;
  }
  if (mode == "--costs") {
    CallCosts();
    return 0;
  }
  if (mode == "--measure" && argc > 2) {
    Measure(argv[2]);
    return 0;
  }
  std::string path = argc > 1 ? argv[1] : DefaultArchivePath();
  if (!FileExists(path)) MakeArchive(path);
  return MeasureInChild(path);
}
