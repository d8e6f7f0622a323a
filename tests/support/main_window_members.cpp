/*
 * Puts test-made control handles where shell functions look for them, and derives the expected
 * control table from the rows MainWindow is built from. Both functions go by control number: one
 * turns a number into a member of the window, the other copies a row's number beside its panel,
 * text and place.
 */
#include "support/main_window_members.h"

#include "support/expected_controls.h"

// Wraps the bare handle in the control type of the matching member and replaces what that member
// held. Other members stay as they were.
void TakeAsMember(MainWindow& window, int number, HWND control) {
  switch (number) {
    case ArchivePathField: window.archivePathField = Window(control); break;
    case ArchiveFrame: window.archiveFrame = Window(control); break;
    case CodeFrame: window.codeFrame = Window(control); break;
    case SearchTextField: window.searchField = Window(control); break;
    case ArchiveTree: window.archiveTree = TreeView(control); break;
    case ResultsList: window.resultsList = ListView(control); break;
    case SearchButton: window.searchButton = Button(control); break;
    case OnlyInFilenameOption: window.onlyInFilename = Button(control); break;
    case InWholeTextOption: window.inWholeText = Button(control); break;
    case CaseSensitiveBox: window.caseSensitive = Button(control); break;
    case AlwaysOnTopBox: window.alwaysOnTop = Button(control); break;
    case OpenInIdeButton: window.openInIde = Button(control); break;
    case CopyToHostButton: window.copyToHost = Button(control); break;
    case NewTabInHostButton: window.newTabInHost = Button(control); break;
    case SearchProgressBar: window.searchProgress = ProgressBar(control); break;
    case CodeView: window.codeView = CodeViewControl(control); break;
    case StatusBar: window.statusBar = StatusBarControl(control); break;
    default: break;
  }
}

const std::vector<ExpectedControl>& ExpectedMainWindowControls() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<ExpectedControl> controls = [] {
    std::vector<ExpectedControl> made;
    int panel = -1;
    for (const ControlSpec& row : MainWindowControlRows()) {
      const bool isPanel = row.kind == ControlKind::Panel;
      // A row belongs to the nearest panel row before it, so row order matters. Panel 5 followed
      // by control 7 gives 5 the parent -1 and 7 the parent 5.
      made.push_back({row.number, isPanel ? -1 : panel, "", row.text, row.x, row.y, row.width, row.height});
      if (isPanel) panel = row.number;
    }
    return made;
  }();
  return controls;
}
