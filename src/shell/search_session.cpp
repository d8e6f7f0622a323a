#include "shell/search_session.h"

#include <algorithm>
#include <utility>

#include "codeview/search.h"
#include "platform/list_rows.h"
#include "platform/text.h"
#include "platform/window.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/folder_load.h"
#include "shell/hit_walk.h"
#include "shell/loop_texts.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

SearchSession LiveSearch;

bool SearchWish::operator==(const SearchWish& other) const {
  return archive == other.archive && request.Text == other.request.Text &&
         request.CaseSensitive == other.request.CaseSensitive && request.WholeWords == other.request.WholeWords &&
         request.NamesOnly == other.request.NamesOnly && request.Threads == other.request.Threads;
}

void SearchSession::Start(const SearchWish& wish, std::shared_ptr<const TemplateSource> source, SearchEntries entries,
                          HWND notifyWindow) {
  Clear();
  wish_ = wish;
  source_ = std::move(source);
  // An archive named but not loaded into the tree is searched from its own catalogue.
  if (!entries || entries->empty()) {
    std::vector<CatalogueEntry> catalogue;
    source_->ReadCatalogue(catalogue);
    entries = MakeSearchEntries(catalogue);
  }
  // Posted, never sent: the worker must not wait for the window's thread, which may be joining it.
  posted_ = false;
  auto notify = [this, notifyWindow] {
    if (!posted_.exchange(true)) PostMessageW(notifyWindow, SearchProgressMessage, 0, 0);
  };
  search_ = std::make_unique<ArchiveSearch>(*source_, std::move(entries), wish.request, notify);
}

bool SearchSession::Cancel() {
  if (!search_ || search_->Ended()) return false;
  search_->Cancel();
  return search_->Cancelled();
}

void SearchSession::Clear() {
  search_.reset();  // cancels and joins
  source_.reset();
  rows_.Clear();
  dropped_ = 0;
  wish_ = SearchWish();
  wantFirst = false;
  announced = false;
  textWaiting = false;
  loadWaiting = false;
  firstWaiting = false;
}

size_t SearchSession::Take() {
  posted_ = false;  // before taking: what comes after this look is posted anew
  if (!search_) return 0;
  std::vector<SearchHit> ready = search_->TakeReady();
  size_t count = ready.size();
  if (count) rows_.Append(std::move(ready));
  if (std::optional<ArchiveSearch::FirstText> first = search_->TakeFirstText())
    rows_.KeepText(first->Entry, std::move(first->Bytes));
  return count;
}

size_t SearchSession::DropRows(const std::function<bool(const EntryRef&)>& gone) {
  const size_t dropped = rows_.Remove(gone);
  dropped_ += dropped;
  return dropped;
}

bool SearchSession::Complete() const {
  return search_ && search_->Ended() && !search_->Cancelled() && search_->ReadyCount() == rows_.Count() + dropped_;
}

int SearchSession::Percent() const { return search_ ? static_cast<int>(search_->Progress() * 100 + 0.5) : 0; }

namespace {

std::string SearchingText(const std::string& text) { return "Searching '" + text + "' ..."; }

// The search the controls ask for, over the current archive.
SearchWish WishOfControls(const MainWindow& w, const std::string& text) {
  SearchWish wish;
  wish.archive = Env.CurrentArchive;
  wish.request.Text = text;
  wish.request.CaseSensitive = w.caseSensitive.Checked();
  wish.request.WholeWords = w.WholeWordsWanted();
  wish.request.NamesOnly = w.onlyInFilename.Checked();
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

// Each change of the list's row count redraws the list and its scroll bar, 14-60 ms under Wine
// whatever the number of rows: while a search runs, rows taken are listed at once only into an
// empty list (its rows are wanted soonest, and waiting would leave it blank), then at most this
// often; every row once the search has ended.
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
// milliseconds under Wine: the row selected; its tree node selected (which opens its folder); its
// template shown; its hits marked with the first one selected, after which F3 looks for the first
// word.
int FirstResultPiece = 0;

void ShowFirstResultPiece(MainWindow& w) {
  switch (FirstResultPiece++) {
    case 0:
      SelectListRow(w.resultsList.Handle(), 0);
      w.resultsList.EnsureVisible(0);
      return;
    case 1: SelectTreeNodeOfEntry(w.archiveTree.Handle(), LiveSearch.Rows().At(0).Entry); return;
    case 2: ShowSelectedResult(w, CurrentResultContext()); return;
    default: break;
  }
  LiveSearch.wantFirst = false;
  // The hit's status and the search's after it are drawn once, with the next paint.
  DeferredDrawing later({w.statusBar});
  ShowSelectedResultAndFind();
  // What the show says of the template gives way to the search while it goes on.
  if (LiveSearch.Running()) SetStatusText(SearchingText(LiveSearch.Wish().request.Text));
  find_next::SearchText = FirstWord(find_next::SearchText);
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
    find_next::SearchText.clear();
  }
  SetStatusText(FoundTemplatesText(found));
}

// What a search has brought since the last look: its rows and its share done; then one more
// piece of the window's work, the first row's or the end's announcement, in a turn of its own
// (posted to come next) and only when the window may act (canAct), else a little later.
void TakeSearchProgress(MainWindow& w, bool canAct) {
  const bool listed = ListNewRows(w);
  const bool firstDue = LiveSearch.wantFirst && ListedRows(w) > 0;  // its row selected once listed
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

// Escape: the running search stops where it is; what it found stays listed, never as complete.
bool CancelSearch(MainWindow& w) {
  KillTimer(w.Handle(), TypingPauseTimer);
  LiveSearch.textWaiting = false;
  const bool waitedForLoad = std::exchange(LiveSearch.loadWaiting, false);
  if (LiveSearch.Cancel()) {
    LiveSearch.Take();
    ShowRowCount(w);
    ShowSearchRunning(w, false);
  } else if (!waitedForLoad) {
    return false;
  }
  LiveSearch.wantFirst = false;
  SetStatusText("Search cancelled (" + std::to_string(LiveSearch.Rows().Count()) + " templates found before)");
  return true;
}

// After a result has been shown: the search text from the start of the shown template.
void FindSearchTextFromStart() {
  const MainWindow& w = main_window::CurrentOrNone();
  FindInCodeView(w.codeView, find_next::SearchText, true, w.caseSensitive.Checked());
}

}  // namespace

void SearchFieldText(bool showFirst) {
  MainWindow& w = main_window::CurrentOrNone();
  KillTimer(w.Handle(), TypingPauseTimer);
  LiveSearch.textWaiting = LiveSearch.loadWaiting = false;
  const std::string text = NormalizeSearchText(w.searchField.Text());
  find_next::SearchText = text;  // stored before the length test, so that F3 still looks for a short text
  const SearchWish wish = WishOfControls(w, text);
  const size_t needed = SearchLengthNeeded(text, wish.request.NamesOnly);
  if (text.empty() || CharacterCount(text) < needed) {
    EndSearch(w);
    if (showFirst || !text.empty()) SetStatusText(TooShortSearchText(needed));
    return;
  }
  if (FolderLoadRunning()) {
    // Searched as far as it has come, a folder still loading would give too few rows: the search
    // starts once it has loaded.
    EndSearch(w);
    SetStatusText(SearchingText(text));
    LiveSearch.textWaiting = LiveSearch.loadWaiting = true;
    LiveSearch.firstWaiting = showFirst;
    return;  // StartSearchWaitingForLoad starts it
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
  LiveSearch.Start(wish, SourceAt(wish.archive), LoadedSearchEntries(), w.Handle());
  BeginHitWalk(text, wish.request.CaseSensitive, wish.request.WholeWords);  // the rows it lists are marked
  if (showFirst) WantFirstResult();
  // The rows come with the search's first message, in a turn of their own.
}

void ShowSelectedResultAndFind() {
  if (HitWalkWords()) {
    ShowResultHit(CurrentResultContext(), SelectedListRow(main_window::CurrentOrNone().resultsList.Handle()), 0);
    return;
  }
  ShowSelectedResult(main_window::CurrentOrNone(), CurrentResultContext());
  FindSearchTextFromStart();
}

ResultContext CurrentResultContext() {
  return ResultContext{Env.CurrentArchive, &LiveSearch.Rows(), main_window::CurrentOrNone().caseSensitive.Checked()};
}

void MainWindow::OnSearchTextChanged() {
  const bool namesOnly = onlyInFilename.Checked();
  // A new text: the search for the old one is of no more use.
  if (LiveSearch.Cancel()) ShowSearchRunning(*this, false);
  if (namesOnly && !IsBusy()) {
    TakeEvent([](MainWindow&) { SearchFieldText(false); });
    return;
  }
  LiveSearch.textWaiting = true;
  LiveSearch.firstWaiting = false;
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
  if (timer == TypingPauseTimer) TakeEvent([](MainWindow&) { SearchFieldText(LiveSearch.firstWaiting); });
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

void StartSearchWaitingForLoad() {
  // In a turn of its own, as after a typing pause: the load's end may come inside another handler.
  if (LiveSearch.loadWaiting) SetTimer(main_window::Handle, TypingPauseTimer, USER_TIMER_MINIMUM, nullptr);
}

void EndSearchAndClearResults() { EndSearch(main_window::CurrentOrNone()); }

bool CancelRunningSearch() { return CancelSearch(main_window::CurrentOrNone()); }
