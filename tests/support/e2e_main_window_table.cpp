/*
 * Supplies the layout the main window is expected to have, one row per control, for tests to
 * compare with the real one. A row gives the control's number, its parent's number, window class,
 * text, and then position and size. The three panels have -1 as parent, and each is followed by
 * the rows of its own controls, whose positions count from that panel's corner and not from the
 * main window's.
 */
#include "support/e2e_main_window_table.h"

#include "shell/main_window_controls.h"

const std::vector<ExpectedControl>& ExpectedMainWindowControls() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The last four numbers are left, top, width and height: the archive panel is 256 wide
  // and the code panel starts at 256. The progress bar and the Search button share one rectangle
  // on purpose of the layout, 193, 20, 53, 20, so a position alone does not identify a control;
  // the number does.
  static const std::vector<ExpectedControl> table = {
      {ArchivePanel, -1, "QuillboxPanel", "", 0, 0, 256, 383},
      {BrowseButton, ArchivePanel, "Button", "...", 223, 19, 23, 20},
      {FavoritesButton, ArchivePanel, "Button", "\xC2\xAD", 196, 19, 23, 20},
      {ArchivePathField, ArchivePanel, "Edit", "", 9, 19, 183, 20},
      {ArchiveTree, ArchivePanel, "SysTreeView32", "", 8, 43, 238, 313},
      {ArchiveFrame, ArchivePanel, "Button", "Archive", 2, 3, 250, 379},
      {ExpandTreeButton, ArchivePanel, "Button", "1", 8, 358, 25, 20},
      {CollapseTreeButton, ArchivePanel, "Button", "0", 221, 358, 25, 20},
      {SearchPanel, -1, "QuillboxPanel", "", 0, 384, 256, 181},
      {ResultsList, SearchPanel, "SysListView32", "", 7, 88, 239, 84},
      {NextFileButton, SearchPanel, "Button", "\xC3\xB2", 221, 64, 25, 20},
      {PreviousFileButton, SearchPanel, "Button", "\xC3\xB1", 193, 64, 25, 20},
      {SearchProgressBar, SearchPanel, "msctls_progress32", "", 193, 20, 53, 20},
      {SearchButton, SearchPanel, "Button", "Search", 193, 20, 53, 20},
      {SearchTextField, SearchPanel, "Edit", "", 9, 20, 180, 20},
      {SearchFrame, SearchPanel, "Button", "Text to find", 2, 1, 250, 177},
      {OnlyInFilenameOption, SearchPanel, "Button", "Only in filename", 7, 44, 106, 19},
      {InWholeTextOption, SearchPanel, "Button", "In whole text", 117, 44, 90, 19},
      {CaseSensitiveBox, SearchPanel, "Button", "Case sensitive", 8, 64, 173, 20},
      {FindNextButton, SearchPanel, "Button", "2", 221, 42, 25, 20},
      {CodePanel, -1, "QuillboxPanel", "", 256, 0, 426, 564},
      {SetupButton, CodePanel, "Button", ":", 393, 536, 25, 20},
      {CopyToClipboardButton, CodePanel, "Button", "Copy to clipboard", 8, 536, 106, 20},
      {CodeFrame, CodePanel, "Button", "Code", 2, 3, 422, 559},
      {CodeView, CodePanel, "Scintilla", "", 8, 17, 410, 515},
      {CopyToHostButton, CodePanel, "Button", "Copy to Ozmire", 118, 536, 106, 20},
      {NewTabInHostButton, CodePanel, "Button", "New tab in Ozmire", 228, 536, 106, 20},
      {CompileRunButton, CodePanel, "Button", "6", 366, 536, 25, 20},
      {AlwaysOnTopBox, CodePanel, "Button", "Always on top", 326, 1, 92, 16},
  };
  return table;
}
