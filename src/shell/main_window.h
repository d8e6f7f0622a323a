// MainWindow: the program's one permanent window and its controls.
#pragma once
#include <windows.h>

#include <string>

#include "shell/controls.h"

constexpr int MainWindowDesignWidth = 682;   // inner size, also the minimum
constexpr int MainWindowDesignHeight = 583;
// FavoritesMenu's item n carries the Win32 command id FavoritesMenuFirstId + n, so that no
// other id-only WM_COMMAND (IDOK from the Enter key, say) can pass for a menu choice.
constexpr int FavoritesMenuFirstId = 1000;

extern HWND MainWindow;      // nullptr until built, and after it has been destroyed
extern HWND StatusBarWindow; // the status bar (one text field)

// Builds MainWindow with every control from the loaded Settings and shows it.
void BuildMainWindow();
// HWND_TOPMOST (flag 1) or HWND_NOTOPMOST (flag 0), without moving or sizing.
void ApplyAlwaysOnTop(int flag);
// Scrolls a list control so that the item at index becomes the top visible row.
void ScrollListToItem(HWND list, int index);
// Expands every item of a tree at every depth.
void ExpandWholeTree(HWND tree);
// Collapses the top-level items of a tree; deeper items keep their state.
void CollapseTopLevel(HWND tree);
// Sets the text of StatusBar's only field.
void SetStatusText(const std::string& text);
// The text of StatusBar's only field (for tests and the event loop).
std::string StatusText();
