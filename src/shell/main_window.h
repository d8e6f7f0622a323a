// MainWindow: the program's one permanent window. It creates its controls, keeps each as a typed
// member, and turns their notifications into calls of its handlers, which carry out the actions.
// Its handle is also main_window::Handle (platform_state.h), where the layers below reach it to
// own their dialogs.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codeview/view_place.h"

#include "platform/button.h"
#include "platform/code_view_control.h"
#include "platform/control_kinds.h"
#include "platform/list_view.h"
#include "platform/platform_state.h"
#include "platform/progress_bar.h"
#include "platform/splitter.h"
#include "platform/status_bar.h"
#include "platform/tree_view.h"
#include "platform/window.h"
#include "quickopen/recent_templates.h"
#include "shell/key_poll.h"
#include "shell/main_window_controls.h"
#include "shell/palette_window.h"
#include "shell/shell_state.h"
#include "shell/split_layout.h"

constexpr int MainWindowDesignWidth = 682;   // inner size at 96 DPI, also the minimum
constexpr int MainWindowDesignHeight = 583;
// favorites_menu::Menu's item n carries the Win32 command id FavoritesMenuFirstId + n, so that no
// other id-only WM_COMMAND (IDOK from the Enter key, say) can pass for a menu choice.
constexpr int FavoritesMenuFirstId = 1000;

// What happened to a control, as its notification says.
enum class ControlEventType { LeftClick, RightClick, LeftDoubleClick, RightDoubleClick, Change, DragStart };

// The window is also the quick-open palette's host (palette_window.h): its overrides, in
// main_window_palette.cpp, show the palette's choices in the tree and the code view.
class MainWindow : public PaletteHost {
 public:
  HWND Handle() const { return main_window::Handle; }

  // The controls a handler works with, each a wrapper over the child window of that number
  // (GWL_ID) that BuildMainWindow created; their numbers, classes and texts stay as they are
  // from release to release, since outside tools find them by number.
  Window archivePathField{nullptr}, archiveFrame{nullptr}, codeFrame{nullptr}, searchField{nullptr};
  TreeView archiveTree{nullptr};
  ListView resultsList{nullptr};
  Button searchButton{nullptr}, onlyInFilename{nullptr}, inWholeText{nullptr}, caseSensitive{nullptr},
      wholeWords{nullptr}, alwaysOnTop{nullptr}, openInIde{nullptr}, copyToHost{nullptr}, newTabInHost{nullptr};
  ProgressBar searchProgress{nullptr};
  CodeViewControl codeView{nullptr};
  StatusBarControl statusBar{nullptr};
  // The three panels and the splitters between them.
  Window archivePanel{nullptr}, searchPanel{nullptr}, codePanel{nullptr};
  Splitter leftRightSplitter{nullptr}, treeResultsSplitter{nullptr};
  int layoutDpi = 96;  // the DPI the controls are laid out for

  // The handlers, which the window procedure calls as the notifications arrive: a control's event
  // (its number and what happened), a star menu choice (a row of the menu last shown), files dropped
  // on the window, the close box. None runs while the window is busy.
  void OnControl(int number, ControlEventType type);
  void OnMenu(int item);
  void OnDrop(const std::vector<std::string>& paths);
  void Close();
  // The keys the window handles before the dialog manager: Ctrl+F puts the focus in the search
  // field with its text selected, Ctrl+E opens the shown template in the IDE, and Tab and
  // Shift+Tab move into and out of the code view like into any other control. True when the
  // message was one of them (it is then handled).
  bool OnKey(const MSG& message);
  // A shortcut key's action as the key poll chose it (PollShortcutKeys).
  void OnShortcut(KeyAction action);
  // The search field's text has changed: a names search follows at once, a whole-text one once
  // typing has paused. Never passed over while the window is busy: the search then waits for it.
  void OnSearchTextChanged();
  // The running search has more rows or has come further (SearchProgressMessage).
  void OnSearchProgress();
  void OnTimer(UINT_PTR timer);
  // A click on a header of the results list (column 0..3).
  void OnResultsHeaderClick(int column);

  // While a Busy lives, and while waiting messages are pumped (PumpingMessages), the window passes
  // over its controls' events: those an action raises itself (selecting a row, filling the tree)
  // or that arrive while it runs are not the user's next request. Each handler runs busy.
  class Busy {
   public:
    explicit Busy(MainWindow& window) : window_(window) { ++window_.busy_; }
    ~Busy() { --window_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    MainWindow& window_;
  };
  bool IsBusy() const;

  // The splitters (main_window_splits.cpp): the panels and the bars for bars at these places,
  // with the drag limits set anew; the panels following a bar that is being dragged; the bars
  // brought back within their limits once the window's size has changed.
  void PlaceSplits(SplitPlaces places);
  void OnSplitterMoving();
  void KeepSplitsInLimits();
  // The bars' places as Quillbox.ini keeps them (96-DPI pixels, 0 = the layout's own) for a
  // client area of this size, and the bars put at places so kept.
  SplitPlaces KeptSplits(SIZE client) const;
  void RestoreSplits(SplitPlaces kept);

  // The search mode and letter-case controls as the stored defaults say (at start and after Options).
  void ShowSearchDefaults();
  // Whether the search is to find its words as whole words only (the "Whole words" box).
  bool WholeWordsWanted() const;
  // The host editor's two buttons, which appear only in plug-in mode.
  void ShowHostButtons(bool shown);
  // HWND_TOPMOST (flag 1) or HWND_NOTOPMOST (flag 0), without moving or sizing.
  void ApplyAlwaysOnTop(int flag);

  // Ctrl+P (templates) and Ctrl+R (the shown template's declarations).
  void OpenPalette(PaletteWindow::Mode mode);
  // The tree's templates changed (a load ended, the folder shown was refreshed): an open palette
  // finds its rows again.
  void OnTemplatesChanged();
  // Selects the template's node in the tree as a click would (shown, remembered as recent);
  // false when the open archive has no such template.
  bool SelectTemplateNode(const std::string& path);
  // The template shown now goes to the front of the recent templates (a new archive's list
  // starts empty).
  void NoteShownTemplate();
  // At close: the template shown and where, for the next start (Settings.LastTemplate...).
  void StoreShownTemplate();
  // At start: the template stored by StoreShownTemplate, when the open archive still has it.
  void RestoreStoredTemplate();

  // PaletteHost
  const std::vector<std::string>& TemplatePaths() override;
  std::vector<std::string> RecentTemplates() override;
  void RememberView() override;
  void PreviewTemplate(const std::string& path) override;
  void KeepTemplate(const std::string& path) override;
  void RestoreView() override;
  std::string ShownTemplateBytes() override;
  void SelectInView(size_t start, size_t length) override;
  void GoToLine(int line) override;

 private:
  int busy_ = 0;
  std::unique_ptr<PaletteWindow> palette_;
  std::vector<std::string> templatePaths_;
  ::RecentTemplates recentTemplates_;
  std::string recentArchive_;  // the archive recentTemplates_ belongs to
  // What the view showed when the palette opened.
  ShownTemplate savedTemplate_;
  ViewPlace savedPlace_;
};

namespace main_window {
// The built window's object; nullptr until BuildMainWindow has made the window, and again once
// the window has gone.
MainWindow* Current();
// The same, or while there is none a window without controls, on which every action does nothing.
MainWindow& CurrentOrNone();
}  // namespace main_window

// The text of the built window's status bar (one field); nothing happens, and "" is read, while
// there is no window.
void SetStatusText(const std::string& text);
std::string StatusText();

// Runs handler with the window, busy meanwhile, unless the window is gone or busy already: the
// way every notification, menu choice, drop and shortcut reaches its handler.
void TakeEvent(const std::function<void(MainWindow&)>& handler);

// Builds MainWindow with every control from the loaded Settings and shows it.
void BuildMainWindow();
// The rows MainWindow's controls are made from, in creation order (control_kinds.h): places at
// 96 DPI, which the layout checks compare the built window with.
const std::vector<ControlSpec>& MainWindowControlRows();
