#include "shell/main_loop.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "archive/folder_template_source.h"
#include "archive/open_template_source.h"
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
#include "shell/result_navigation.h"
#include "shell/results_list.h"
#include "shell/search_session.h"
#include "shell/template_display.h"

namespace {

// The window the actions work in; while there is none, wrappers without a window, which do nothing.
MainWindow& Main() {
  static MainWindow none;
  MainWindow* window = main_window::Current();
  return window ? *window : none;
}

FocusPlace CurrentFocusPlace() {
  HWND focus = GetFocus();
  MainWindow& w = Main();
  if (IsWithinWindow(focus, w.searchField.Handle())) return FocusPlace::SearchTextField;
  if (IsWithinWindow(focus, w.resultsList.Handle())) return FocusPlace::ResultsList;
  if (IsWithinWindow(focus, w.codeView.Handle())) return FocusPlace::CodeView;
  return FocusPlace::Elsewhere;
}

bool KeyIsDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

bool IsChecked(const Button& box) { return box.CheckState() == BST_CHECKED; }

// F3 and the find-next button (forward), Shift+F3 (backward): through the hits of the search's
// results; without results, the find-next text in the shown template, round from its end to
// its start (or backwards from its start to its end).
void FindNextOrPrevious(bool forward) {
  if (StepThroughHits(CurrentResultContext(), forward)) return;
  const bool caseSensitive = IsChecked(Main().caseSensitive);
  const CodeViewControl& view = Main().codeView;
  if (forward) {
    if (FindInCodeView(view, SearchText, false, caseSensitive) == -1)
      FindInCodeView(view, SearchText, true, caseSensitive);
    return;
  }
  const std::vector<HitRange> hits = HitsInView(view, PrepareSearchWords(SearchText, caseSensitive));
  if (hits.empty()) return;
  // The last hit that begins before the selection, else the text's last one.
  const size_t start = static_cast<size_t>(std::max(0L, view.SelectionStart()));
  auto before = std::find_if(hits.rbegin(), hits.rend(), [start](const HitRange& hit) { return hit.Offset < start; });
  SelectHit(view, hits, static_cast<int>(before == hits.rend() ? hits.size() - 1 : hits.rend() - before - 1));
}

// After a result has been shown: the search text from the start of the shown template.
void FindSearchTextFromStart() { FindInCodeView(Main().codeView, SearchText, true, IsChecked(Main().caseSensitive)); }

// A result row chosen: its template shown with the search's hits marked and the first one
// selected (or, without a walk, the search text found from its start).
void ShowSelectedResultAndFind() {
  if (HitWalkWords()) {
    ShowResultHit(CurrentResultContext(), SelectedListRow(Main().resultsList.Handle()), 0);
    return;
  }
  ShowSelectedResult(Main(), CurrentResultContext());
  FindSearchTextFromStart();
}

// The archive becomes the current one only once it has loaded: one that cannot be opened leaves
// the one before in place.
void OpenArchiveAt(const std::string& path) {
  if (!LoadArchive(Main(), path, LoadWait::InTurns)) return;
  Env.CurrentArchive = path;
  RememberRecentArchive(Settings.RecentArchives, path);
}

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
  if (paths.size() > 1 && Env.CurrentArchive == *archive)
    SetStatusText(StatusText() + " (the first archive of " + std::to_string(paths.size()) + " dropped files)");
}

namespace {

void OpenArchiveFromDialog() {
  std::string path = ChooseArchiveFile(main_window::Handle, "Read archive", Settings.ArchiveDefaultPath);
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

std::string SearchingText(const std::string& text) { return "Searching '" + text + "' ..."; }

// The search the controls ask for, over the current archive.
SearchWish WishOfControls(const MainWindow& w, const std::string& text) {
  SearchWish wish;
  wish.archive = Env.CurrentArchive;
  wish.request.Text = text;
  wish.request.CaseSensitive = IsChecked(w.caseSensitive);
  wish.request.WholeWords = w.WholeWordsWanted();
  wish.request.NamesOnly = IsChecked(w.onlyInFilename);
  wish.request.Threads = Settings.Option_SearchThreads;
  return wish;
}

// The progress bar takes the search button's place while a whole-text search runs.
void ShowSearchRunning(MainWindow& w, bool running) {
  w.searchButton.Show(!running);
  w.searchProgress.Show(running);
}

void ShowRowCount(MainWindow& w) {
  const size_t count = LiveSearch.Rows().Count();
  w.resultsList.SetVirtualRowCount(count);
  w.resultsList.Enable(count > 0);
}

// Each change of the list's row count redraws the list and its scroll bar, 20-60 ms under Wine
// whatever the number of rows: while a search runs, rows taken are listed at once only into an
// empty list, then at most this often; every row once the search has ended.
constexpr DWORD ListingIntervalMs = 150;
DWORD LastListing = 0;

size_t ListedRows(const MainWindow& w) {
  return static_cast<size_t>(std::max(0, ListRowCount(w.resultsList.Handle())));
}

// Takes the rows the search has found since the last look; true when the list was given them.
bool ListNewRows(MainWindow& w) {
  LiveSearch.Take();
  const size_t count = LiveSearch.Rows().Count(), listed = ListedRows(w);
  if (count == listed) return false;
  const DWORD now = GetTickCount();
  if (LiveSearch.Running() && listed > 0 && now - LastListing < ListingIntervalMs) {
    SetTimer(w.Handle(), PendingSearchTimer, ListingIntervalMs - (now - LastListing), nullptr);
    return false;
  }
  ShowRowCount(w);
  LastListing = now;
  return true;
}

// Results of an earlier search no longer belong to the text in the field.
void EndSearch(MainWindow& w) {
  KillTimer(w.Handle(), TypingPauseTimer);
  LiveSearch.Clear();
  EndHitWalk();
  w.resultsList.DeleteAllItems();
  w.resultsList.Enable(false);
  ShowSearchRunning(w, false);
}

// The first row shown in pieces, each in a turn of the window's own, since each takes tens of
// milliseconds under Wine: the row and its tree node selected; its template shown; its hits
// marked with the first one selected, after which F3 looks for the first word.
int FirstResultPiece = 0;

void ShowFirstResultPiece(MainWindow& w) {
  switch (FirstResultPiece++) {
    case 0:
      SelectListRow(w.resultsList.Handle(), 0);
      w.resultsList.EnsureVisible(0);
      SelectTreeNodeOfEntry(w.archiveTree.Handle(), LiveSearch.Rows().At(0).Entry);
      return;
    case 1: ShowSelectedResult(w, CurrentResultContext()); return;
    default: break;
  }
  LiveSearch.wantFirst = false;
  ShowSelectedResultAndFind();
  // What the show says of the template gives way to the search while it goes on.
  if (LiveSearch.Running()) SetStatusText(SearchingText(LiveSearch.Wish().request.Text));
  SearchText = FirstWord(SearchText);
}

void WantFirstResult() {
  LiveSearch.wantFirst = true;
  FirstResultPiece = 0;
}

void AnnounceEnd(MainWindow& w) {
  LiveSearch.announced = true;
  ShowSearchRunning(w, false);
  const size_t found = LiveSearch.Rows().Count();
  if (found == 0) {
    LiveSearch.wantFirst = false;
    SearchText.clear();
  }
  SetStatusText(FoundTemplatesText(found));
}

// What a search has brought since the last look: its rows and its share done; then one more
// piece of the window's work, the first row's or the end's announcement, in a turn of its own
// (posted to come next) and only when the window may act (canAct), else a little later.
void TakeSearchProgress(MainWindow& w, bool canAct) {
  const bool listed = ListNewRows(w);
  const bool firstDue = LiveSearch.wantFirst && LiveSearch.Rows().Count() > 0;
  // A search that ends just after the rows were taken has them listed at the next look.
  const bool endDue = LiveSearch.Complete() && !LiveSearch.announced && ListedRows(w) == LiveSearch.Rows().Count();
  if (LiveSearch.Running() || endDue) w.searchProgress.SetPosition(LiveSearch.Percent());
  if (!firstDue && !endDue) return;
  if (!canAct) {
    SetTimer(w.Handle(), PendingSearchTimer, 20, nullptr);
    return;
  }
  const auto comeBack = [&w] { PostMessageW(w.Handle(), SearchProgressMessage, 0, 0); };
  if (listed) {
    comeBack();
  } else if (firstDue) {
    ShowFirstResultPiece(w);
    if (LiveSearch.wantFirst || endDue) comeBack();
  } else {
    AnnounceEnd(w);
  }
}

// The search for the field's text: started anew unless the one running or done is for the same
// text, mode and archive. Enter and Search (showFirst) have the first row shown once it is
// there; typing alone leaves the view, the tree and the focus where they are.
void Search(bool showFirst) {
  MainWindow& w = Main();
  KillTimer(w.Handle(), TypingPauseTimer);
  LiveSearch.textWaiting = false;
  const std::string text = NormalizeSearchText(w.searchField.Text());
  SearchText = text;  // stored before the length test, so that F3 still looks for a short text
  const SearchWish wish = WishOfControls(w, text);
  const size_t needed = SearchLengthNeeded(text, wish.request.NamesOnly);
  if (text.empty() || CharacterCount(text) < needed) {
    EndSearch(w);
    if (showFirst || !text.empty()) SetStatusText(TooShortSearchText(needed));
    return;
  }
  if (LiveSearch.Live() && LiveSearch.Wish() == wish) {
    if (!showFirst) return;
    WantFirstResult();
    LiveSearch.announced = false;  // said again after the first row is shown
    TakeSearchProgress(w, true);
    return;
  }
  EndSearch(w);
  SetStatusText(SearchingText(text));
  if (!wish.request.NamesOnly) {
    ShowSearchRunning(w, true);
    w.searchProgress.SetPosition(0);
  }
  LiveSearch.Start(wish, LoadedSearchEntries(), w.Handle());
  BeginHitWalk(text, wish.request.CaseSensitive, wish.request.WholeWords);  // the rows it lists are marked
  if (showFirst) WantFirstResult();
  // The rows come with the search's first message, in a turn of their own.
}

// Escape: the running search stops where it is; what it found stays listed, never as complete.
bool CancelSearch(MainWindow& w) {
  KillTimer(w.Handle(), TypingPauseTimer);
  LiveSearch.textWaiting = false;
  if (!LiveSearch.Cancel()) return false;
  LiveSearch.Take();
  ShowRowCount(w);
  ShowSearchRunning(w, false);
  LiveSearch.wantFirst = false;
  SetStatusText("Search cancelled (" + std::to_string(LiveSearch.Rows().Count()) + " templates found before)");
  return true;
}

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
  CompileRunOutcome outcome = CompileAndRun(Main().statusBar, *OpenTemplateSource(Env.CurrentArchive),
                                            SelectedTemplate(Main().archiveTree.Handle()));
  if (outcome.ProgramEnded) SetStatusText(ProgramEndedText(outcome.ExitCode));
  // The error box is closed by now: the view shows the template's line it names.
  SelectCodeViewLine(Main().codeView, outcome.ErrorLine);
}

void FindNext() {
  if (SearchText.empty())
    SearchText = FindNextTextOf(NormalizeSearchText(Main().searchField.Text()), MinSearchLength);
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
      // A right click on the button opens a folder instead of an archive (its tooltip says so).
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
    case SearchButton: Search(true); break;
    case OnlyInFilenameOption:
    case InWholeTextOption:
    case CaseSensitiveBox:
      // Another mode: the search for the text so far, at once.
      if (type == ControlEventType::LeftClick) Search(false);
      break;
    case FindNextButton: FindNext(); break;
    case AlwaysOnTopBox:
      Settings.AlwaysOnTop = IsChecked(alwaysOnTop) ? 1 : 0;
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
      HandTemplateToIde(Main().statusBar, *OpenTemplateSource(shown.archive), EntryRef(shown.path, shown.place));
  if (copy.empty()) return;  // the status bar says why
  SetStatusText(StartIdeWith(ide, copy) ? "'" + shown.path + "' opened in PureBasic (" + copy + ")"
                                        : "PureBasic could not be started: " + ide);
}

ResultContext CurrentResultContext() {
  return ResultContext{Env.CurrentArchive, &LiveSearch.Rows(), IsChecked(Main().caseSensitive)};
}

KeyAction PollShortcutKeys() {
  WPARAM fresh = FreshShortcutKey;
  FreshShortcutKey = 0;
  if (!KeyPollDue(GetTickCount(), LastKeyPoll, KeyPollInterval, fresh != 0)) return KeyAction::None;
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
  FreshShortcutKey = FreshShortcutPress(message);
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

void MainWindow::OnSearchTextChanged() {
  const bool namesOnly = IsChecked(onlyInFilename);
  // A new text: the search for the old one is of no more use.
  if (LiveSearch.Cancel()) ShowSearchRunning(*this, false);
  if (namesOnly && !IsBusy()) {
    TakeEvent([](MainWindow&) { Search(false); });
    return;
  }
  LiveSearch.textWaiting = true;
  SetTimer(Handle(), TypingPauseTimer, namesOnly ? USER_TIMER_MINIMUM : TypingPauseMs, nullptr);
}

void MainWindow::OnSearchProgress() {
  if (IsBusy()) {
    TakeSearchProgress(*this, false);
    return;
  }
  Busy busy(*this);
  TakeSearchProgress(*this, true);
}

void MainWindow::OnTimer(UINT_PTR timer) {
  // A busy window keeps the timer: it comes again once the window is free.
  if (IsBusy()) return;
  KillTimer(Handle(), timer);
  if (timer == TypingPauseTimer) TakeEvent([](MainWindow&) { Search(false); });
  if (timer == PendingSearchTimer) OnSearchProgress();
  if (timer == FolderPartsTimer) TakeFolderParts(*this);
}

void MainWindow::OnResultsHeaderClick(int column) {
  if (column < 0 || column >= ResultColumnCount) return;
  ResultRows& rows = LiveSearch.Rows();
  // The selected result stays selected wherever it goes.
  const int selected = SelectedListRow(resultsList.Handle());
  const SearchHit* kept = selected >= 0 && static_cast<size_t>(selected) < rows.Count() ? &rows.At(static_cast<size_t>(selected)) : nullptr;
  const EntryRef keptEntry = kept ? kept->Entry : EntryRef();
  rows.ClickColumn(static_cast<ResultColumn>(column));
  resultsList.Invalidate();
  if (!kept) return;
  for (size_t row = 0; row < rows.Count(); ++row) {
    const EntryRef& entry = rows.At(row).Entry;
    if (entry.Name == keptEntry.Name && entry.Place == keptEntry.Place) {
      SelectListRow(resultsList.Handle(), static_cast<int>(row));
      resultsList.EnsureVisible(static_cast<int>(row));
      break;
    }
  }
}

void EndSearchAndClearResults() { EndSearch(Main()); }

bool CancelRunningSearch() { return CancelSearch(Main()); }
