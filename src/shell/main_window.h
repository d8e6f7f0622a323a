// MainWindow: the program's one permanent window. It creates its controls, keeps each as a typed
// member, and turns their notifications into calls of its handlers, which carry out the actions.
// Its handle is also main_window::Handle (platform_state.h), where the layers below reach it to
// own their dialogs.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/code_view_control.h"
#include "platform/list_view.h"
#include "platform/platform_state.h"
#include "platform/progress_bar.h"
#include "platform/status_bar.h"
#include "platform/tree_view.h"
#include "platform/window.h"
#include "platform/window_events.h"

constexpr int MainWindowDesignWidth = 682;   // inner size at 96 DPI, also the minimum
constexpr int MainWindowDesignHeight = 583;
// FavoritesMenu's item n carries the Win32 command id FavoritesMenuFirstId + n, so that no
// other id-only WM_COMMAND (IDOK from the Enter key, say) can pass for a menu choice.
constexpr int FavoritesMenuFirstId = 1000;

class MainWindow {
 public:
  HWND Handle() const { return main_window::Handle; }

  // The controls a handler works with, each a wrapper over the child window of that number
  // (GWL_ID) that BuildMainWindow created; their numbers, classes and texts stay as they are
  // from release to release, since outside tools find them by number.
  Window archivePathField{nullptr}, archiveFrame{nullptr}, codeFrame{nullptr}, searchField{nullptr};
  TreeView archiveTree{nullptr};
  ListView resultsList{nullptr};
  Button searchButton{nullptr}, onlyInFilename{nullptr}, inWholeText{nullptr}, caseSensitive{nullptr},
      alwaysOnTop{nullptr}, openInIde{nullptr};
  ProgressBar searchProgress{nullptr};
  CodeViewControl codeView{nullptr};
  StatusBarControl statusBar{nullptr};

  // The handlers. A control's event (its number and what happened), a favourites menu choice
  // (the item's index), files dropped on the window, the close box.
  void OnControl(int number, ControlEventType type);
  void OnMenu(int item);
  void OnDrop(const std::vector<std::string>& paths);
  void Close();
  // The keys the window handles before the dialog manager: Ctrl+F puts the focus in the search
  // field with its text selected, Ctrl+E opens the shown template in the IDE, and Tab and
  // Shift+Tab move into and out of the code view like into any other control. True when the
  // message was one of them (it is then handled).
  bool OnKey(const MSG& message);

  // The search mode and letter-case controls as the stored defaults say (at start and after Options).
  void ShowSearchDefaults();
  // HWND_TOPMOST (flag 1) or HWND_NOTOPMOST (flag 0), without moving or sizing.
  void ApplyAlwaysOnTop(int flag);
};

namespace main_window {
// The built window's object; nullptr until BuildMainWindow has made the window, and again once
// the window has gone.
MainWindow* Current();
}  // namespace main_window

// Builds MainWindow with every control from the loaded Settings and shows it.
void BuildMainWindow();
// Expands every item of a tree at every depth.
void ExpandWholeTree(HWND tree);
// Collapses the top-level items of a tree; deeper items keep their state.
void CollapseTopLevel(HWND tree);
