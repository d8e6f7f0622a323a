// Bare controls made by a test or benchmark, held as a MainWindow's members as BuildMainWindow
// holds the real ones, so that the shell's functions work on them.
#pragma once
#include <windows.h>

#include "shell/main_window.h"

// Makes control the member of window that MainWindow keeps for its number; a number it keeps no
// member for is passed over.
void TakeAsMember(MainWindow& window, int number, HWND control);
