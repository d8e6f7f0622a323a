/*
 * Holds the Options window's expected controls as one fixed table, built on the first call and
 * handed out by reference afterwards.
 */
#include "support/setup_window_table.h"


#include "settings/setup_window.h"

const std::vector<ExpectedControl>& ExpectedSetupWindowControls() {
  // Each parent is -1, so places count from the window's client area even for controls that lie
  // inside a group box. DefaultPathField at (15, 22) falls within DefaultPathFrame, which covers x
  // 8 to 362 and y 6 to 49; moving a frame in the design therefore means changing the rows of the
  // controls in it too. Group boxes, check boxes and push buttons share the class "Button". Rows
  // do not follow screen position: CloseButton at y 397 stands before EnableColoringBox at y 244.
  static const std::vector<ExpectedControl> table = {
      {DefaultPathFrame, -1, "Button", "Default path", 8, 6, 354, 43},
      {DefaultPathField, -1, "Edit", "", 15, 22, 311, 20},
      {DefaultPathButton, -1, "Button", "...", 331, 22, 25, 20},
      {FavoritesFrame, -1, "Button", "Favorite archives", 8, 58, 354, 166},
      {FavoritesList, -1, "SysListView32", "", 15, 73, 311, 143},
      {AddFavoriteButton, -1, "Button", "+", 331, 73, 25, 20},
      {RemoveFavoriteButton, -1, "Button", "-", 331, 98, 25, 20},
      {SyntaxColoringFrame, -1, "Button", "Syntax coloring", 8, 230, 354, 38},
      {ImportColorsBox, -1, "Button", "Import colors from Purebasic preferences", 84, 244, 220, 20},
      {ColorSchemeButton, -1, "Button", "...", 331, 244, 25, 20},
      {DefaultOptionsFrame, -1, "Button", "Default options", 8, 270, 354, 82},
      {SearchFilenamesBox, -1, "Button", "Search only in filenames", 18, 286, 170, 20},
      {SearchCaseBox, -1, "Button", "Search is case sensitive", 190, 286, 170, 20},
      {ReloadLastBox, -1, "Button", "Reload last archive when start", 18, 307, 170, 20},
      {CloseButton, -1, "Button", "Close", 257, 397, 104, 25},
      {EnableColoringBox, -1, "Button", "Enable", 17, 244, 60, 20},
      {AboutLabel, -1, "Static", "Quillbox build 7", 8, 402, 242, 20},
      {CompileRunFrame, -1, "Button", "Compile / Run", 8, 355, 354, 38},
      {RemoveTagsBox, -1, "Button", "Remove ';;' and ';@' tags before compile", 18, 370, 210, 17},
      {TreeOrderBox, -1, "Button", "Tree in plain byte order", 190, 307, 170, 20},
      {WholeWordsDefaultBox, -1, "Button", "Whole words", 18, 328, 170, 20},
      {SettingsFileField, -1, "Edit", "", 8, 427, 354, 20},  // its text: the settings file in use
  };
  return table;
}
