// Quillbox.exe: a code-template browser for PureBasic.
#include <windows.h>

#include "platform/code_pages.h"
#include "shell/environment.h"
#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The wide command line: WinMain's own is in the ANSI code page, which cannot hold every
  // archive path that Explorer passes.
  const wchar_t* line = GetCommandLineW();
  return RunQuillbox(ArgumentsAfterProgram(line ? Utf8Of(line, wcslen(line)) : std::string()));
}
