// Everything the shell keeps for the whole run, and the one reset of the whole program's state:
// ResetProgramState() puts every layer back as it is when the program starts. Start-up calls it
// first, and every test begins and ends with it.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/template_source.h"
#include "archive/zip_archive.h"
#include "shell/archive_tree.h"

namespace find_next {
extern std::string SearchText;  // what find-next looks for in CodeView
}  // namespace find_next
namespace key_poll {
extern unsigned LastKeyPoll;  // tick count of the last key poll; 0 at start
// The shortcut key whose press began with the message of the loop's current pass (0: none).
extern WPARAM FreshShortcutKey;
}  // namespace key_poll
namespace main_window {
extern HWND SavedFocus;  // focus to give back when MainWindow is activated again
}  // namespace main_window
namespace favorites_menu {
extern HMENU Menu;  // the popup under FavoritesButton while it exists
}  // namespace favorites_menu

// What the code view shows: the archive, template path and entry place of the last request
// ShowTemplate handled ("" and no place at start). A request for the same entry of the same
// archive is not read again.
struct ShownTemplate {
  std::string archive;
  std::string path;
  EntryPlace place;
};
// The main window's view of the open archive: the source loaded into its tree (opened once per
// load, shared by the search, the show, compile and the IDE hand-off), the catalogue behind its
// tree, and the template its code view shows.
namespace archive_view {
extern std::shared_ptr<const TemplateSource> Source;
extern LoadedCatalogue TreeCatalogue;
extern ShownTemplate Shown;
}  // namespace archive_view

void ResetShellState();
// Every layer's reset, from the top down: the shell's, the build's, the code view's, the
// settings' and the base layer's (the archive layer keeps nothing between calls).
void ResetProgramState();
