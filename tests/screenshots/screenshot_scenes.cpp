// Puts the running Quillbox into the states the README shows, one scene at a time (the main
// window with a search result, templates named in other scripts, the Options window, the colours
// imported from Purebasic.prefs), for
// scripts/screenshot.sh: after each scene it creates <signals>\<scene>.ready and waits for
// <signals>\<scene>.done (the script takes the picture in between).
//   qb_screenshots.exe <program folder> <signals folder>
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/main_window_controls.h"
#include "settings/setup_window.h"
#include "support/e2e_driver.h"

namespace {

std::string signals;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

BOOL CALLBACK NoteUpdate(HWND window, LPARAM pending) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) *reinterpret_cast<bool*>(pending) = true;
  return TRUE;
}

struct PaintLook {
  DWORD process;
  bool pending;
};

BOOL CALLBACK LookAtTopWindow(HWND window, LPARAM param) {
  PaintLook& look = *reinterpret_cast<PaintLook*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != look.process) return TRUE;
  NoteUpdate(window, reinterpret_cast<LPARAM>(&look.pending));
  EnumChildWindows(window, NoteUpdate, reinterpret_cast<LPARAM>(&look.pending));
  return TRUE;
}

// Whether a shown window of the process, or one of its controls, still has something to paint.
bool PaintPending(DWORD process) {
  PaintLook look = {process, false};
  EnumWindows(LookAtTopWindow, reinterpret_cast<LPARAM>(&look));
  return look.pending;
}

void Pause(const e2e::QuillboxProcess& app, const std::string& scene) {
  // On a busy machine the windows paint late: the picture waits for every paint to be done, then
  // a little longer for it to reach the screen.
  const DWORD process = GetProcessId(app.Process());
  e2e::WaitFor([&] { return !PaintPending(process); }, 10000);
  Sleep(800);
  FILE* f = std::fopen((signals + scene + ".ready").c_str(), "wb");
  if (f) std::fclose(f);
  e2e::WaitFor([&] { return Exists(signals + scene + ".done"); }, 30000);
}

// Expands the top-level folder of that name and every folder in it.
void ExpandFolder(const e2e::QuillboxProcess& app, HWND tree, const std::string& name) {
  std::vector<e2e::TreeItem> items = app.TreeItems(tree);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].depth != 0 || items[i].text != name) continue;
    e2e::Send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(items[i].handle));
    for (size_t j = i + 1; j < items.size() && items[j].depth > 0; ++j)
      e2e::Send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(items[j].handle));
  }
}

// A whole-text search whose first result is shown with its hits marked and the second one
// selected (find next), the status bar saying where, the tree open.
void ShowMainScene(const e2e::QuillboxProcess& app) {
  e2e::SetTextOf(app.Control(SearchTextField), "Window");
  SendMessageA(app.Control(InWholeTextOption), BM_CLICK, 0, 0);
  e2e::ClickButton(app.Control(SearchButton));
  e2e::WaitFor([&] { return app.ListRows(app.Control(ResultsList)).size() > 1; });
  e2e::ClickButton(app.Control(FindNextButton));
  e2e::WaitFor([&] { return e2e::WindowText(app.StatusBar()).rfind("Hit 2 of", 0) == 0; }, 3000);
  e2e::ClickButton(app.Control(ExpandTreeButton));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  signals = argv[2];
  if (signals.back() != '\\') signals += '\\';

  e2e::QuillboxProcess app;
  std::string exe = std::string(argv[1]) + "\\Quillbox.exe";
  if (!app.Launch(exe) || !app.WaitForMainWindow()) return 1;
  HWND tree = app.Control(ArchiveTree);
  e2e::WaitFor([&] { return !app.TreeItems(tree).empty(); });

  ShowMainScene(app);
  Pause(app, "main");

  // Templates named in other scripts: their folder open, and a file-name search typed in Cyrillic.
  e2e::ClickButton(app.Control(CollapseTreeButton));
  ExpandFolder(app, tree, "World");
  e2e::SetTextOf(app.Control(SearchTextField), "\xD0\xBC\xD0\xB8\xD1\x80");  // мир
  SendMessageA(app.Control(OnlyInFilenameOption), BM_CLICK, 0, 0);
  e2e::ClickButton(app.Control(SearchButton));
  e2e::WaitFor([&] { return app.ListRows(app.Control(ResultsList)).size() == 1; });
  Pause(app, "names");
  ShowMainScene(app);  // behind the Options window as in the first scene

  e2e::ClickButton(app.Control(SetupButton));
  HWND options = app.WaitForWindowTitled("Options");
  Pause(app, "setup");
  // The colours of the PureBasic IDE's preferences, applied as the Options window closes.
  if (options) {
    SendMessageA(app.Control(ImportColorsBox, options), BM_CLICK, 0, 0);
    e2e::ClickButton(app.Control(CloseButton, options));
  }
  e2e::WaitFor([&] { return !app.FindWindowTitled("Options"); });
  Pause(app, "imported");
  app.Close();
  return 0;
}
