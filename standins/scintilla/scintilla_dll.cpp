// Stand-in for Scintilla.dll: loading it registers the "Scintilla" window class, as
// the real component does, so any module of the process can create the view.
#include <windows.h>

#include "scintilla_window.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    WNDCLASSW wc = {};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ScintillaWindowProc;
    wc.cbWndExtra = sizeof(void*);
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = L"Scintilla";
    RegisterClassW(&wc);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterClassW(L"Scintilla", instance);
  }
  return TRUE;
}
