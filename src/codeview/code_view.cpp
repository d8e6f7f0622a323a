// Not built yet.
#include "codeview/code_view.h"
#include "shell/environment.h"

std::array<COLORREF, ColorCount> ColorTable{};
// Until the code view arrives: load both libraries so that start-up can go on.
void InitCodeViewLibraries() {
  if (Env.LibrariesReady && !LoadLibraryA(Env.HighlighterPath.c_str())) Env.LibrariesReady = false;
  if (Env.LibrariesReady && !LoadLibraryA(Env.ScintillaPath.c_str())) Env.LibrariesReady = false;
}
void LoadColorTable() {}
void ConfigureCodeView() {}
void SetCodeViewText(const char*, bool) {}
LRESULT OnCodeViewNotify(int, NMHDR*) { return 0; }
int __stdcall StyleToken(const char*, int, int) { return 0; }
