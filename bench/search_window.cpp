// What a user waits for in a search, timed from outside Quillbox: the real Quillbox.exe is
// started on an archive, and for each query this program sets the search text and the options,
// clicks Search and waits until the status bar reports the search's end, the results list holds
// every row it reports, and the window answers. Meanwhile a second thread keeps sending the
// window an empty message and notes the longest it waited for an answer: how long the window
// was frozen. With the mode "typed", the text is typed into the names search letter by letter
// instead, each letter timed until its rows are listed, and the slowest letter is reported.
// Figures are the best of three rounds; the longest wait is the longest of all of them.
//
//   bench_search_window.exe <archive> [text mode case]...   mode: names | text | typed;
//                                                            case: any | exact
//   bench_search_window.exe --make-world <archive>           makes the 800-template collection
//                                                            with names in other scripts
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "support/e2e_driver.h"
#include "support/zip_writer.h"
#include "purebasic_text.h"

namespace {


struct Query {
  std::string text;
  bool namesOnly = false;
  bool caseSensitive = false;
  bool typed = false;  // names, typed letter by letter: each keystroke timed until its rows are listed
};

// Sends the window an empty message again and again while it runs, keeping the longest wait.
class FreezeWatch {
 public:
  explicit FreezeWatch(HWND window) : window_(window), thread_([this] { Run(); }) {}
  ~FreezeWatch() {
    stop_ = true;
    thread_.join();
  }
  void Restart() { longest_ = 0; }
  double Longest() const { return longest_ / 1000.0; }

 private:
  void Run() {
    while (!stop_) {
      double start = Now();
      DWORD_PTR result = 0;
      SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
      long long waited = static_cast<long long>((Now() - start) * 1000.0);
      if (waited > longest_) longest_ = waited;
      Sleep(2);
    }
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> longest_{0};  // microseconds
  std::thread thread_;
};

// The number at the start of "1,021 templates found" ("No template found": 0); -1 for any other text.
long FoundCount(const std::string& status) {
  if (status == "No template found") return 0;
  if (status.size() < 6 || status.compare(status.size() - 6, 6, " found") != 0) return -1;
  long count = 0;
  bool digits = false;
  for (char c : status) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      digits = true;
    } else if (c != ',') {
      break;
    }
  }
  return digits ? count : -1;
}

void SetStatus(const e2e::QuillboxProcess& app, const std::string& text) {
  std::wstring wide(text.begin(), text.end());
  e2e::RemoteBuffer buffer(app.Process(), (wide.size() + 1) * sizeof(wchar_t));
  buffer.Write(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  e2e::Send(app.StatusBar(), SB_SETTEXTW, 0, buffer.Param());
}

void SetCheck(const e2e::QuillboxProcess& app, int number, bool checked) {
  HWND box = app.Control(number);
  if ((e2e::Send(box, BM_GETCHECK) == BST_CHECKED) != checked) e2e::Send(box, BM_CLICK);
}

struct Timing {
  double ms = 0;
  double longestWait = 0;
  long rows = -1;
};

// An empty field, the mode and the letter case set, and the searches they started over.
void PrepareSearch(const e2e::QuillboxProcess& app, const Query& query) {
  // An empty field first: Quillbox keeps a search whose text, mode and archive are asked for
  // again, so the same query twice in a row would time only the showing of its first row.
  e2e::SetTextOf(app.Control(SearchTextField), "");
  SetCheck(app, query.namesOnly ? OnlyInFilenameOption : InWholeTextOption, true);
  SetCheck(app, CaseSensitiveBox, query.caseSensitive);
  Sleep(400);  // the searches the mode clicks started for the text before have had their turn
  e2e::WaitFor([&] { return e2e::WindowText(app.StatusBar()).compare(0, 9, "Searching") != 0; }, 30000);
}

Timing WaitUntilListed(const e2e::QuillboxProcess& app, const std::string& text, double start);

// One search as the user starts it: the text put in the field (a names search starts with it) and
// the click on Search at once (before a whole-text search's typing pause), until the last row is
// listed and the window answers.
Timing TimeSearch(const e2e::QuillboxProcess& app, FreezeWatch& watch, const Query& query) {
  PrepareSearch(app, query);
  SetStatus(app, "measuring");
  watch.Restart();
  double start = Now();
  e2e::SetTextOf(app.Control(SearchTextField), query.text);
  e2e::ClickButton(app.Control(SearchButton));
  Timing timing = WaitUntilListed(app, query.text, start);
  timing.longestWait = watch.Longest();
  return timing;
}

// The text typed into the names search letter by letter, each letter once the list shows the
// last one's rows: the slowest keystroke, from the field's new text until its rows are listed and
// the window answers (rows: the whole text's).
Timing TimeKeystrokes(const e2e::QuillboxProcess& app, FreezeWatch& watch, const Query& query) {
  PrepareSearch(app, query);
  Timing slowest;
  watch.Restart();
  for (size_t end = 1; end <= query.text.size(); ++end) {
    // A whole UTF-8 character at a time.
    while (end < query.text.size() && (static_cast<unsigned char>(query.text[end]) & 0xC0) == 0x80) ++end;
    const std::string typed = query.text.substr(0, end);
    SetStatus(app, "measuring");
    double start = Now();
    e2e::SetTextOf(app.Control(SearchTextField), typed);
    Timing t = WaitUntilListed(app, typed, start);
    if (t.ms < 0) return t;
    slowest.ms = std::max(slowest.ms, t.ms);
    slowest.rows = t.rows;
  }
  slowest.longestWait = watch.Longest();
  return slowest;
}

// Until the status bar reports the search's end and the list holds every row it reports, and
// the window answers; ms -1 when that never came.
Timing WaitUntilListed(const e2e::QuillboxProcess& app, const std::string& text, double start) {
  HWND list = app.Control(ResultsList);
  Timing timing;
  bool refused = false;  // the search ended without a result count (a text too short, say)
  bool done = e2e::WaitFor(
      [&] {
        std::string status = e2e::WindowText(app.StatusBar());
        long found = FoundCount(status);
        if (found < 0) {
          // While rows still come, the status names the search or the shown result's hits.
          refused = status.compare(0, 16, "Nothing searched") == 0;
          return refused;
        }
        timing.rows = found;
        return static_cast<long>(e2e::Send(list, LVM_GETITEMCOUNT)) == found;
      },
      600000);
  if (refused) std::printf("  '%s': %s\n", text.c_str(), e2e::WindowText(app.StatusBar()).c_str());
  done = done && !refused;
  e2e::Send(app.MainWindow(), WM_NULL);
  timing.ms = done ? Now() - start : -1;
  return timing;
}

// An archive like a real collection shared by Chinese, Russian and German users: 800 templates
// in 40 folders, names mostly in their scripts (4 in 5 marked UTF-8), 45 of them holding 图像.
void MakeWorldArchive(const std::string& path) {
  // 图像 (image), Окно (window), Netzwerk, 文件 (file), Спрайты, Größe, 模块 (module), Δίκτυο
  const char* words[] = {"\xE5\x9B\xBE\xE5\x83\x8F", "\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE", "Netzwerk",
                         "\xE6\x96\x87\xE4\xBB\xB6", "\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB9\xD1\x82\xD1\x8B",
                         "Gr\xC3\xB6\xC3\x9F" "e", "\xE6\xA8\xA1\xE5\x9D\x97",
                         "\xCE\x94\xCE\xAF\xCE\xBA\xCF\x84\xCF\x85\xCE\xBF"};
  constexpr int WordCount = sizeof words / sizeof words[0];
  std::vector<zipfix::Entry> entries;
  int image = 0;
  for (int i = 0; i < 800; ++i) {
    int folder = i / 20;
    std::string word = words[(i * 7 + folder) % WordCount];
    if (word == words[0] && image++ >= 45) word = words[1];
    std::string name = std::string(words[folder % WordCount]) + std::to_string(folder) + "/" + word + "_" +
                       std::to_string(i) + (i % 4 == 3 ? ".pbi" : ".pb");
    benchtext::Style style = benchtext::RandomStyle();
    zipfix::Entry entry = zipfix::Deflated(name, benchtext::Template(benchtext::TemplateSize(), style));
    if (i % 5 != 0) entry.flags = 1 << 11;
    entries.push_back(entry);
  }
  zipfix::Write(path, entries);
}

// The arguments as UTF-8: main's own are in the ANSI code page, which may lack the query's script.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide[i], wcslen(wide[i])));
  LocalFree(wide);
  return arguments;
}

std::vector<Query> QueriesFrom(const std::vector<std::string>& arguments) {
  std::vector<Query> queries;
  for (size_t i = 2; i + 2 < arguments.size(); i += 3)
    queries.push_back(Query{arguments[i], arguments[i + 1] != "text", arguments[i + 2] == "exact",
                            arguments[i + 1] == "typed"});
  return queries;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::vector<std::string> arguments = Arguments();
  if (arguments.size() > 2 && arguments[1] == "--make-world") {
    MakeWorldArchive(arguments[2]);
    return 0;
  }
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: bench_search_window.exe <archive> [text names|text|typed any|exact]...\n");
    return 2;
  }
  std::string archive = arguments[1];
  std::vector<Query> queries = QueriesFrom(arguments);
  e2e::RegisterStandInInstallation();
  e2e::ProgramFolder folder(true);
  folder.WriteSettings(e2e::ReopenArchiveSettings(archive));
  e2e::QuillboxProcess app;
  if (!app.Start(folder, "", 60000)) {
    std::fprintf(stderr, "Quillbox did not start\n");
    return 1;
  }
  e2e::WaitFor([&] { return e2e::Send(app.Control(ArchiveTree), TVM_GETCOUNT) > 0; }, 60000);
  std::printf("%s\n%-34s %10s %8s %14s\n", archive.c_str(), "query", "ms", "rows", "longest wait");
  {
    FreezeWatch watch(app.MainWindow());
    for (const Query& query : queries) {
      Timing best;
      for (int round = 0; round < 3; ++round) {
        Timing t = query.typed ? TimeKeystrokes(app, watch, query) : TimeSearch(app, watch, query);
        if (best.rows < 0 || (t.ms >= 0 && t.ms < best.ms)) best.ms = t.ms, best.rows = t.rows;
        best.longestWait = std::max(best.longestWait, t.longestWait);
      }
      std::string label = query.text + (query.typed ? " (typed, slowest key" : query.namesOnly ? " (names" : " (text") +
                          (query.caseSensitive ? ", exact)" : ")");
      std::printf("%-34s %10.1f %8ld %11.1f ms\n", label.c_str(), best.ms, best.rows, best.longestWait);
    }
  }
  app.Close(60000);
  return 0;
}
