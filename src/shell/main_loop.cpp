#include "shell/main_loop.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "archive/folder_template_source.h"
#include "archive/tree_order.h"
#include "codeview/code_view.h"
#include "codeview/hit_marks.h"
#include "codeview/host_editor.h"
#include "codeview/search.h"
#include "compiler/compile_run.h"
#include "compiler/ide_handoff.h"
#include "platform/clipboard.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/list_rows.h"
#include "platform/list_view.h"
#include "platform/open_file_dialog.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "settings/settings_state.h"
#include "settings/setup_window.h"
#include "shell/archive_tree.h"
#include "shell/favorites_menu.h"
#include "shell/folder_load.h"
#include "shell/folder_view.h"
#include "shell/hit_walk.h"
#include "shell/key_poll.h"
#include "shell/loop_texts.h"
#include "shell/main_window.h"
#include "shell/results_list.h"
#include "shell/results_list.h"
#include "shell/search_session.h"
#include "shell/template_display.h"

namespace {

// The window the actions work in; while there is none, wrappers without a window, which do nothing.
MainWindow& Main() { return main_window::CurrentOrNone(); }

FocusPlace CurrentFocusPlace() {
  HWND focus = GetFocus();
  MainWindow& w = Main();
  if (IsWithinWindow(focus, w.searchField.Handle())) return FocusPlace::SearchTextField;
  if (IsWithinWindow(focus, w.resultsList.Handle())) return FocusPlace::ResultsList;
  if (IsWithinWindow(focus, w.codeView.Handle())) return FocusPlace::CodeView;
  return FocusPlace::Elsewhere;
}

bool KeyIsDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// F3 and the find-next button (forward), Shift+F3 (backward): through the hits of the search's
// results; without results, the find-next text in the shown template, round from its end to
// its start (or backwards from its start to its end).
void FindNextOrPrevious(bool forward) {
  if (StepThroughHits(CurrentResultContext(), forward)) return;
  const bool caseSensitive = Main().caseSensitive.Checked();
  const CodeViewControl& view = Main().codeView;
  if (forward) {
    if (FindInCodeView(view, find_next::SearchText, false, caseSensitive) == -1)
      FindInCodeView(view, find_next::SearchText, true, caseSensitive);
    return;
  }
  const std::vector<HitRange> hits = HitsInView(view, PrepareSearchWords(find_next::SearchText, caseSensitive));
  if (hits.empty()) return;
  // The last hit that begins before the selection, else the text's last one.
  const size_t start = static_cast<size_t>(std::max(0L, view.SelectionStart()));
  auto before = std::find_if(hits.rbegin(), hits.rend(), [start](const HitRange& hit) { return hit.Offset < start; });
  SelectHit(view, hits, static_cast<int>(before == hits.rend() ? hits.size() - 1 : hits.rend() - before - 1));
}


// The archive becomes the current one only once it has loaded: one that cannot be opened leaves
// the one before in place.
void OpenArchiveAt(const std::string& path) { OpenArchiveAt(Main(), path, LoadWait::InTurns); }

}  // namespace

void MainWindow::OnDrop(const std::vector<std::string>& paths) { OpenDroppedFiles(paths); }

void OpenDroppedFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  auto archive = std::find_if(paths.begin(), paths.end(),
                              [](const std::string& path) { return NamesFolder(path) || ZipArchive().Open(path); });
  if (archive == paths.end()) {
    SetStatusText(FailedOpenText(paths[0], WhyNotOpened(paths[0])));
    return;
  }
  OpenArchiveAt(*archive);
  if (paths.size() < 2 || Env.CurrentArchive != *archive) return;
  const std::string which = " (the first archive of " + std::to_string(paths.size()) + " dropped files)";
  // A folder still loading says so when it has loaded.
  if (FolderLoadRunning())
    AddToFolderLoadedText(which);
  else
    SetStatusText(StatusText() + which);
}

namespace {

// The archive dialog, whose "Open folder" button takes a folder instead.
void OpenArchiveFromDialog() {
  std::string path = ChooseArchiveOrFolder(main_window::Handle, "Read archive", "Open folder", Settings.ArchiveDefaultPath);
  if (path.empty()) return;
  OpenArchiveAt(path);
}

// The folder picker starts in the folder shown, else where the archive dialog starts.
void OpenFolderFromDialog() {
  const std::string start = NamesFolder(Env.CurrentArchive) ? Env.CurrentArchive : StartingFolderOf(Settings.ArchiveDefaultPath);
  std::string path = ChooseFolder(main_window::Handle, "Read folder of templates", start);
  if (path.empty()) return;
  OpenArchiveAt(path);
}

// The Options window, then what its changes mean here: the search controls go back to the
// stored defaults, the colouring options take effect, and a tree order changed there shows at
// once, in the archive loaded anew.
void ChangeOptions() {
  TreeOrder before = TreeOrderOfSetting(Settings.Option_TreeOrder);
  RunSetupWindow();
  Main().ShowSearchDefaults();
  ApplyColoringOptions(Main().codeView);
  if (TreeOrderOfSetting(Settings.Option_TreeOrder) != before && !Env.CurrentArchive.empty())
    OpenArchiveAt(Env.CurrentArchive);
}

}  // namespace

void MainWindow::OnMenu(int item) {
  const StarMenuRow* row = StarMenuRowAt(item);
  if (!row) return;
  if (row->kind == StarMenuRow::Kind::AddFavorite) {
    if (!Env.CurrentArchive.empty()) Favorites.push_back(MakeFavorite(Env.CurrentArchive));
    return;
  }
  const std::string path = row->path;  // the menu's rows go when a new archive is opened
  if (SameFilePath(path, Env.CurrentArchive)) return;
  OpenArchiveAt(path);
}

namespace {


void Step(StepDirection direction) {
  HWND list = Main().resultsList.Handle();
  int from = SelectedListRow(list);
  StepResult(Main(), direction, CurrentResultContext());
  int to = SelectedListRow(list);
  if (to >= 0 && HitWalkWords()) ShowResultHit(CurrentResultContext(), to, 0);
  if (from >= 0 && to >= 0) SetStatusText(StepResultText(from, to, ListRowCount(list), direction == StepDirection::Next));
}

void CopyToClipboard() {
  DWORD before = GetClipboardSequenceNumber();
  CopyCodeToClipboard(Main().codeView);
  long characters = GetClipboardSequenceNumber() != before ? ClipboardTextCharacters() : -1;
  SetStatusText(characters >= 0 ? CopiedText(static_cast<size_t>(characters)) : std::string("Nothing copied"));
}

void CompileAndRunSelected() {
  CompileRunOutcome outcome = CompileAndRun(Main().statusBar, *SourceAt(Env.CurrentArchive),
                                            SelectedTemplate(Main().archiveTree.Handle()));
  if (outcome.ProgramEnded) SetStatusText(ProgramEndedText(outcome.ExitCode));
  // The error box is closed by now: the view shows the template's line it names.
  SelectCodeViewLine(Main().codeView, outcome.ErrorLine);
}

void FindNext() {
  if (find_next::SearchText.empty())
    find_next::SearchText = FindNextTextOf(NormalizeSearchText(Main().searchField.Text()), MinSearchLength);
  FindNextOrPrevious(true);
}

void ExpandTree() {
  HWND tree = Main().archiveTree.Handle();
  int selected = TreeSelectedIndex(tree);
  ExpandWholeTree(tree);
  if (selected >= 0) {
    // Selecting the top first brings the selected item back into view.
    TreeSelectIndex(tree, 0);
    TreeSelectIndex(tree, selected);
  }
}

void ShowSelectedTreeItem() {
  std::optional<EntryRef> entry = SelectedTemplate(Main().archiveTree.Handle());
  if (entry && !entry->Name.empty()) ShowTemplate(Main(), Env.CurrentArchive, *entry);
}

}  // namespace

void MainWindow::OnControl(int number, ControlEventType type) {
  switch (number) {
    case BrowseButton:
      // A right click on the button goes straight to the folder picker (its tooltip says so).
      if (type == ControlEventType::RightClick)
        OpenFolderFromDialog();
      else
        OpenArchiveFromDialog();
      break;
    case FavoritesButton: ShowFavoritesMenu(); break;
    case ArchiveTree: ShowSelectedTreeItem(); break;
    case ResultsList:
      // A row the user selected, with the mouse or the arrow keys, or Enter in the list.
      if (type == ControlEventType::LeftClick || type == ControlEventType::Change)
        ShowSelectedResultAndFind();
      break;
    case NextFileButton: Step(StepDirection::Next); break;
    case PreviousFileButton: Step(StepDirection::Previous); break;
    case SearchButton: SearchFieldText(true); break;
    case OnlyInFilenameOption:
    case InWholeTextOption:
    case CaseSensitiveBox:
      // Another mode: the search for the text so far, at once.
      if (type == ControlEventType::LeftClick) SearchFieldText(false);
      break;
    case FindNextButton: FindNext(); break;
    case AlwaysOnTopBox:
      Settings.AlwaysOnTop = alwaysOnTop.Checked() ? 1 : 0;
      ApplyAlwaysOnTop(Settings.AlwaysOnTop);
      break;
    case SetupButton: ChangeOptions(); break;
    case CopyToClipboardButton: CopyToClipboard(); break;
    case CopyToHostButton:
    case NewTabInHostButton:
      if (!SendTextToHost(codeView, number == CopyToHostButton ? CopyIntoHost : NewTabInHost)) ShowHostButtons(false);
      break;
    case ExpandTreeButton: ExpandTree(); break;
    case CollapseTreeButton: CollapseTopLevel(archiveTree.Handle()); break;
    case CompileRunButton: CompileAndRunSelected(); break;
    case OpenInIdeButton: OpenShownTemplateInIde(); break;
    default: break;
  }
  // A template shown from the tree or the results is one the palette offers again.
  if (number == ArchiveTree || number == ResultsList || number == NextFileButton || number == PreviousFileButton)
    NoteShownTemplate();
}

namespace {

void StoreGeometry() {
  RECT outer = {}, inner = {};
  GetWindowRect(main_window::Handle, &outer);
  GetClientRect(main_window::Handle, &inner);
  int zoomed = IsZoomed(main_window::Handle) ? 1 : 0;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (IsIconic(main_window::Handle) && GetWindowPlacement(main_window::Handle, &placement)) {
    // A minimised window sits far off screen with a token size: keep where it comes back to.
    SIZE frame = OuterSizeOf(main_window::Handle, 0, 0);
    RECT normal = placement.rcNormalPosition;  // workspace coordinates
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(&normal, MONITOR_DEFAULTTOPRIMARY), &monitor))
      OffsetRect(&normal, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    outer = normal;
    inner = {0, 0, (normal.right - normal.left) - frame.cx, (normal.bottom - normal.top) - frame.cy};
    zoomed = (placement.flags & WPF_RESTORETOMAXIMIZED) ? 1 : 0;
  }
  Settings.LastWindowX = outer.left;
  Settings.LastWindowY = outer.top;
  Settings.LastWindowW = inner.right - inner.left;
  Settings.LastWindowH = inner.bottom - inner.top;
  Settings.WindowZoomed = zoomed;
}

}  // namespace

void MainWindow::Close() {
  if (!main_window::Handle) return;
  LiveSearch.Clear();  // every worker ended before the window goes
  StoreGeometry();
  const SplitPlaces splits = KeptSplits({Settings.LastWindowW, Settings.LastWindowH});
  Settings.Window_SplitLeftRight = splits.leftRight;
  Settings.Window_SplitTreeResults = splits.treeResults;
  StoreShownTemplate();
  palette_.reset();
  ShowWindow(main_window::Handle, SW_HIDE);  // gone from the screen at once, however long the teardown takes
  StopWatchingFolder();
  EndFolderLoad();
  DestroyWindow(main_window::Handle);
  DestroyFavoritesMenu();
}

namespace {

void DeliverMessage(MSG& message) {
  // Tab and Shift+Tab walk the controls in creation order; the dialog manager also swallows
  // Enter and Escape, whose id-only commands MainWindow ignores (the key poll handles Enter).
  bool handled = false;
  TakeEvent([&](MainWindow& w) { handled = w.OnKey(message); });
  if (handled) return;
  if (main_window::Handle && IsDialogMessageW(main_window::Handle, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// The shortcut key whose press has just begun with this message (bit 30 of a key-down's lParam
// is clear on the first message, set on auto-repeats); 0 for every other message.
WPARAM FreshShortcutPress(const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.lParam & (1L << 30))) return 0;
  switch (message.wParam) {
    case VK_RETURN: case VK_F3: case VK_NEXT: case VK_PRIOR: case VK_F5: return message.wParam;
    default: return 0;
  }
}

}  // namespace

void OpenShownTemplateInIde() {
  const ShownTemplate& shown = archive_view::Shown;
  std::string ide = IdePath();
  if (ide.empty()) {
    SetStatusText("No PureBasic IDE found: PureBasic.exe is not in '" + Env.PureBasicFolder + "'");
    return;
  }
  if (shown.path.empty() || shown.archive != Env.CurrentArchive) {
    SetStatusText("No template is shown");
    return;
  }
  std::string copy =
      HandTemplateToIde(Main().statusBar, *SourceAt(shown.archive), EntryRef(shown.path, shown.place));
  if (copy.empty()) return;  // the status bar says why
  SetStatusText(StartIdeWith(ide, copy) ? "'" + shown.path + "' opened in PureBasic (" + copy + ")"
                                        : "PureBasic could not be started: " + ide);
}


KeyAction PollShortcutKeys() {
  WPARAM fresh = key_poll::FreshShortcutKey;
  key_poll::FreshShortcutKey = 0;
  if (!KeyPollDue(GetTickCount(), key_poll::LastKeyPoll, KeyPollInterval, fresh != 0)) return KeyAction::None;
  if (!main_window::Handle || GetForegroundWindow() != main_window::Handle) return KeyAction::None;
  // A key whose press has just begun counts as down even when the tap is already over.
  auto down = [fresh](int key) { return fresh == static_cast<WPARAM>(key) || KeyIsDown(key); };
  KeysDown keys;
  keys.enter = down(VK_RETURN);
  keys.f3 = down(VK_F3);
  keys.shift = KeyIsDown(VK_SHIFT);
  keys.pageDown = down(VK_NEXT);
  keys.pageUp = down(VK_PRIOR);
  keys.f5 = down(VK_F5);
  return ChooseKeyAction(keys, CurrentFocusPlace());
}

void MainWindow::OnShortcut(KeyAction action) {
  switch (action) {
    case KeyAction::None: break;
    case KeyAction::FindNext: FindNextOrPrevious(true); break;
    case KeyAction::FindPrevious: FindNextOrPrevious(false); break;
    case KeyAction::ClickSearchButton: OnControl(SearchButton, ControlEventType::LeftClick); break;
    case KeyAction::ClickResultsList: OnControl(ResultsList, ControlEventType::LeftClick); break;
    case KeyAction::ClickNextFile: OnControl(NextFileButton, ControlEventType::LeftClick); break;
    case KeyAction::ClickPreviousFile: OnControl(PreviousFileButton, ControlEventType::LeftClick); break;
    case KeyAction::ClickCompileRun: OnControl(CompileRunButton, ControlEventType::LeftClick); break;
  }
}

bool RunMainLoopPass() {
  MSG message;
  BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    // The message queue ended (WM_QUIT): close as if the user had.
    Main().Close();
    return false;
  }
  key_poll::FreshShortcutKey = FreshShortcutPress(message);
  const KeyAction shortcut = PollShortcutKeys();
  if (ReplacesTheEvent(shortcut)) {
    // The key stands for a click: what its message does in the control (a list moving its
    // selection on Page Down) is no request of its own.
    MainWindow::Busy busy(Main());
    DeliverMessage(message);
  } else {
    DeliverMessage(message);
  }
  if (shortcut != KeyAction::None) TakeEvent([shortcut](MainWindow& w) { w.OnShortcut(shortcut); });
  FinishCancelledCompile(0);
  if (main_window::Current() && !Main().IsBusy()) {
    const FolderNews news = TakeFolderNews();
    if (news != FolderNews::None) TakeEvent([news](MainWindow&) { RefreshShownFolder(news); });
  }
  return main_window::Handle != nullptr;
}

void RunMainLoop() {
  if (!main_window::Handle) return;  // nothing could ever close the loop
  while (RunMainLoopPass()) {
  }
}
