// The "Options" window in which the options and favourite archives are edited.
#pragma once
#include <string>
#include <vector>

#include "settings/settings_state.h"

// The numbers of the Setup window's controls, each also the control's Win32 identifier (GWL_ID).
enum SetupWindowControl : int {
  DefaultPathFrame = 29,
  DefaultPathField = 30,
  DefaultPathButton = 31,
  FavoritesFrame = 32,
  FavoritesList = 33,
  AddFavoriteButton = 34,
  RemoveFavoriteButton = 35,
  SyntaxColoringFrame = 36,
  ImportColorsBox = 37,
  DefaultOptionsFrame = 38,
  SearchFilenamesBox = 39,
  SearchCaseBox = 40,
  ReloadLastBox = 41,
  CloseButton = 42,
  EnableColoringBox = 43,
  AboutLabel = 44,
  CompileRunFrame = 45,
  RemoveTagsBox = 46,
  TreeOrderBox = 47,
  ColorSchemeButton = 48,
  // added later
  WholeWordsDefaultBox = 51,
  SettingsFileField = 52,
};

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
