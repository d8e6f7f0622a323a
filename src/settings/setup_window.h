// The "Options" window in which the options and favourite archives are edited.
#pragma once
#include <windows.h>

extern HWND SetupWindow;  // nullptr while the window is closed

// Builds the window modal over MainWindow, runs it, applies every change and closes it.
void RunSetupWindow();
