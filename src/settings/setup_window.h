// The "Options" window in which the options and favourite archives are edited.
#pragma once
#include <string>
#include <vector>

#include "settings/settings_state.h"

// Builds the window modal over MainWindow, runs it, puts every change into Settings and
// Favorites and closes it. What the changes mean for MainWindow (its search options, the
// colouring, the tree order) MainWindow applies itself afterwards.
void RunSetupWindow();

constexpr int SetupWindowWidth = 369;   // inner size at 96 DPI
constexpr int SetupWindowHeight = 453;
constexpr int QuillboxBuildNumber = 7;

// Where a newly chosen favourite goes in a list of `rowCount` rows: at the selected row's
// place, or at the end when no row is selected (selected < 0).
int FavoriteInsertionIndex(int selected, int rowCount);
// Rows of FavoritesList → favourites in order, empty rows skipped.
std::vector<Favorite> FavoritesFromRows(const std::vector<std::string>& rows);
