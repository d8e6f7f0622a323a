// Puts the running Quillbox into the states the README shows, one scene at a time (the main
// window with a search result, the Options window, the colours imported from Purebasic.prefs), for
// scripts/screenshot.sh: after each scene it creates <signals>\<scene>.ready and waits for
// <signals>\<scene>.done (the script takes the picture in between).
//   qb_screenshots.exe <program folder> <signals folder>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/controls.h"
#include "support/e2e_driver.h"

namespace {

std::string signals;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Pause(const std::string& scene) {
  Sleep(800);  // let the windows finish painting
  FILE* f = std::fopen((signals + scene + ".ready").c_str(), "wb");
  if (f) std::fclose(f);
  e2e::WaitFor([&] { return Exists(signals + scene + ".done"); }, 30000);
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

  // A whole-text search whose first result is shown with the found text selected.
  SendMessageA(app.Control(SearchTextField), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("OpenWindow"));
  SendMessageA(app.Control(InWholeTextOption), BM_CLICK, 0, 0);
  e2e::ClickButton(app.Control(SearchButton));
  e2e::WaitFor([&] { return !app.ListRows(app.Control(ResultsList)).empty(); });
  e2e::ClickButton(app.Control(ExpandTreeButton));
  Pause("main");

  e2e::ClickButton(app.Control(SetupButton));
  HWND options = app.WaitForWindowTitled("Options");
  Pause("setup");
  // The colours of the PureBasic IDE's preferences, applied as the Options window closes.
  if (options) {
    SendMessageA(app.Control(ImportColorsBox, options), BM_CLICK, 0, 0);
    e2e::ClickButton(app.Control(CloseButton, options));
  }
  e2e::WaitFor([&] { return !app.FindWindowTitled("Options"); });
  Pause("imported");
  app.Close();
  return 0;
}
