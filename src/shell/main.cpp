// Quillbox.exe: a code-template browser for PureBasic.
#include <windows.h>

#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  return RunQuillbox(commandLine ? commandLine : "");
}
