// Everything the shell keeps for the whole run, and the one reset of the whole program's state:
// ResetProgramState() puts every layer back as it is when the program starts. Start-up calls it
// first, and every test begins and ends with it.
#pragma once
#include <windows.h>

#include <string>

#include "shell/anchoring.h"

extern std::string SearchText;  // what find-next looks for in CodeView
extern unsigned LastKeyPoll;    // tick count of the last key poll; 0 at start
// The shortcut key whose press began with the message behind the current event (0: none).
extern WPARAM FreshShortcutKey;
extern HWND SavedFocus;         // focus to give back when MainWindow is activated again
extern HMENU FavoritesMenu;     // the popup under FavoritesButton while it exists
extern AnchorRecords Anchoring;

void ResetShellState();
// Every layer's reset, from the top down: the shell's, the build's, the code view's, the archive's, the
// settings' and the base layer's.
void ResetProgramState();
