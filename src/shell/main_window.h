// MainWindow: the program's one permanent window and its controls. Its handle, MainWindow, is
// in the base layer (platform_state.h), where the layers below reach it.
#pragma once
#include <windows.h>

#include "platform/controls.h"
#include "platform/platform_state.h"

constexpr int MainWindowDesignWidth = 682;   // inner size at 96 DPI, also the minimum
constexpr int MainWindowDesignHeight = 583;
// FavoritesMenu's item n carries the Win32 command id FavoritesMenuFirstId + n, so that no
// other id-only WM_COMMAND (IDOK from the Enter key, say) can pass for a menu choice.
constexpr int FavoritesMenuFirstId = 1000;

// Builds MainWindow with every control from the loaded Settings and shows it.
void BuildMainWindow();
// The keys MainWindow handles before the dialog manager: Ctrl+F puts the focus in SearchTextField
// with its text selected, and Tab and Shift+Tab move into and out of CodeView like into any other
// control. True when the message was one of them (it is then handled).
bool HandleMainWindowKey(const MSG& message);
// The search mode and letter-case controls as the stored defaults say (at start and after Options).
void ShowSearchDefaults();
// HWND_TOPMOST (flag 1) or HWND_NOTOPMOST (flag 0), without moving or sizing.
void ApplyAlwaysOnTop(int flag);
// Expands every item of a tree at every depth.
void ExpandWholeTree(HWND tree);
// Collapses the top-level items of a tree; deeper items keep their state.
void CollapseTopLevel(HWND tree);
