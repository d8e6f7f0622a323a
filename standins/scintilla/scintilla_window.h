// The "Scintilla" window: message handling, painting and input over a TextDocument.
#pragma once
#include <windows.h>

LRESULT CALLBACK ScintillaWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
