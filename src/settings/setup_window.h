// The "Options" window in which the options and favourite archives are edited.
#pragma once
#include <string>
#include <vector>

#include "settings/settings_state.h"

// How the Options window makes the colouring options take effect: the code view, above the
// settings subsystem, is handed in by the shell.
using ApplyColoringFunction = void (*)();

// Builds the window modal over MainWindow, runs it, applies every change (calling applyColoring
// once Settings holds the new options) and closes it.
void RunSetupWindow(ApplyColoringFunction applyColoring);

constexpr int SetupWindowWidth = 369;   // inner size at 96 DPI
constexpr int SetupWindowHeight = 404;
constexpr int QuillboxBuildNumber = 7;

// Where a newly chosen favourite goes in a list of `rowCount` rows: at the selected row's
// place, or at the end when no row is selected (selected < 0).
int FavoriteInsertionIndex(int selected, int rowCount);
// Rows of FavoritesList → favourites in order, empty rows skipped.
std::vector<Favorite> FavoritesFromRows(const std::vector<std::string>& rows);
