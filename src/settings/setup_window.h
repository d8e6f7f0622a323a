// The "Options" window in which the options and favourite archives are edited.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "settings/settings.h"

extern HWND SetupWindow;  // nullptr while the window is closed

// Builds the window modal over MainWindow, runs it, applies every change and closes it.
void RunSetupWindow();

constexpr int SetupWindowWidth = 369;   // inner size
constexpr int SetupWindowHeight = 404;
constexpr int QuillboxBuildNumber = 7;

// Where a newly chosen favourite goes in a list of `rowCount` rows: at the selected row's
// place, or at the end when no row is selected (selected < 0).
int FavoriteInsertionIndex(int selected, int rowCount);
// Rows of FavoritesList → favourites in order, empty rows skipped.
std::vector<Favorite> FavoritesFromRows(const std::vector<std::string>& rows);
