// Control numbers of Quillbox's windows. Each number is also the control's Win32
// identifier (GWL_ID) and the number its events report.
#pragma once
#include <windows.h>

#include <string>

enum ControlNumber : int {
  // MainWindow
  ArchivePanel = 0,
  BrowseButton = 1,
  FavoritesButton = 2,
  ArchivePathField = 3,
  ArchiveTree = 4,
  ArchiveFrame = 5,
  SearchPanel = 6,
  ResultsList = 7,
  NextFileButton = 8,
  PreviousFileButton = 9,
  SearchButton = 10,
  SearchTextField = 11,
  SearchFrame = 12,
  OnlyInFilenameOption = 13,
  InWholeTextOption = 14,
  CaseSensitiveBox = 15,
  CodePanel = 16,
  SetupButton = 17,
  CopyToClipboardButton = 18,
  CodeFrame = 19,
  CodeView = 20,
  CopyToHostButton = 21,
  ExpandTreeButton = 22,
  CollapseTreeButton = 23,
  NewTabInHostButton = 24,
  SearchProgressBar = 25,
  FindNextButton = 26,
  AlwaysOnTopBox = 27,
  CompileRunButton = 28,
  // SetupWindow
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
};

// The registry of created controls: every window that creates a numbered control
// registers it here, so that all operations can address controls by number.
void RegisterControl(int number, HWND control);
// The control's window, or nullptr when it does not exist (never created, or destroyed).
HWND Control(int number);
// Sets the text (caption) of a control; does nothing when it does not exist.
void SetControlText(int number, const std::string& text);
// The text of a control; "" when it does not exist.
std::string ControlText(int number);
// The BM_GETCHECK state of a check box or radio button (BST_*); BST_UNCHECKED when it does not exist.
int ControlCheckState(int number);
// Sets it (BM_SETCHECK); does nothing when the control does not exist.
void SetControlCheckState(int number, int state);
