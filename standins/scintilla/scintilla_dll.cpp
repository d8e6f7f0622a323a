// Stand-in for Scintilla.dll: registers the "Scintilla" window class when loaded.
#include <windows.h>

namespace {
LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    WNDCLASSW wc = {};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = L"Scintilla";
    RegisterClassW(&wc);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterClassW(L"Scintilla", instance);
  }
  return TRUE;
}
