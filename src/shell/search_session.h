// The main window's search: one ArchiveSearch at a time over the loaded source's catalogue, on
// worker threads that tell the window by a posted message, with the rows it has found so far;
// and the window's handlers that start it, take its rows into the results list, show the first
// result and announce the end.
#pragma once
#include <atomic>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_search.h"
#include "archive/catalogue.h"
#include "archive/template_source.h"
#include "shell/results_list.h"

// Posted to the window each time a search has more rows or has come further.
constexpr UINT SearchProgressMessage = WM_APP + 1;
// The window's timer that starts a search once typing has paused.
constexpr UINT_PTR TypingPauseTimer = 1;
constexpr UINT TypingPauseMs = 300;
// The window's timer that shows what a search brought while the window was busy.
constexpr UINT_PTR PendingSearchTimer = 2;

// What a search is for: the archive and the request.
struct SearchWish {
  std::string archive;
  SearchRequest request;
  bool operator==(const SearchWish& other) const;
};

class SearchSession {
 public:
  ~SearchSession() { Clear(); }

  // Cancels the search there was, forgets its rows and starts one for wish over source's entries
  // (its own catalogue when there are none); notifyWindow is posted SearchProgressMessage as it
  // goes.
  void Start(const SearchWish& wish, std::shared_ptr<const TemplateSource> source, SearchEntries entries,
             HWND notifyWindow);
  // Stops the running search; its rows so far stay. True when one was running.
  bool Cancel();
  // Cancels and forgets everything.
  void Clear();
  // Moves the rows found since the last call into Rows(): how many came.
  size_t Take();
  // Takes the rows of results that no longer exist out of Rows() (a shown folder changed): how many.
  size_t DropRows(const std::function<bool(const EntryRef&)>& gone);

  // A search was started and has neither been cancelled nor cleared.
  bool Live() const { return search_ && !search_->Cancelled(); }
  bool Running() const { return search_ && !search_->Ended(); }
  // Ended by itself, with every row taken.
  bool Complete() const;
  bool Cancelled() const { return search_ && search_->Cancelled(); }
  const SearchWish& Wish() const { return wish_; }
  int Percent() const;
  ResultRows& Rows() { return rows_; }
  const ResultRows& Rows() const { return rows_; }

  // Enter or Search asked for the first row, which is shown as soon as it is there.
  bool wantFirst = false;
  // The window has said how the search ended.
  bool announced = false;
  // A new text waits for the typing pause (or for the window to be free, or for a folder to have
  // loaded: loadWaiting, the status saying it is searching) to be searched; firstWaiting: Enter or
  // Search asked for its first row meanwhile.
  bool textWaiting = false;
  bool loadWaiting = false;
  bool firstWaiting = false;

 private:
  SearchWish wish_;
  std::shared_ptr<const TemplateSource> source_;
  std::unique_ptr<ArchiveSearch> search_;  // ended before source_ goes
  ResultRows rows_;
  size_t dropped_ = 0;  // rows taken and then dropped: the search still counts them as ready
  // A progress message is on its way: the workers post no other until the window has taken what
  // it said, so the window's queue never fills with notices of one search.
  std::atomic<bool> posted_{false};
};

// The main window's search.
extern SearchSession LiveSearch;

// The search for the search field's text: started anew unless the one running or done is for the
// same text, mode and archive. showFirst (Enter, Search) has the first row shown once it is
// there; typing alone leaves the view, the tree and the focus where they are.
void SearchFieldText(bool showFirst);
// A result row chosen: its template shown with the search's hits marked and the first one
// selected (or, without a walk, the search text found from its start).
void ShowSelectedResultAndFind();
// What showing and stepping go through: the results list's rows, of CurrentArchive.
ResultContext CurrentResultContext();
// A load has ended: a search asked for while the folder was loading starts now.
void StartSearchWaitingForLoad();
// Ends the running search and empties the results list (another archive is loaded).
void EndSearchAndClearResults();
// Escape: stops the running search, its rows so far staying listed; false when none runs.
bool CancelRunningSearch();
