// The numbers of MainWindow's controls. Each number is also the control's Win32 identifier
// (GWL_ID) and the number its events report; outside tools and tests find the controls by it.
#pragma once

enum MainWindowControl : int {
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
  // added later
  OpenInIdeButton = 49,
  WholeWordsBox = 50,
  // The splitters: between the left half and the code, between the tree and the results
  LeftRightSplitter = 53,
  TreeResultsSplitter = 54,
  // the status bar (one text field)
  StatusBar = 900,
};
