// The results list: its rows (the templates a search found, in the search's order or sorted by a
// column) and the texts of their columns, showing a row's template and stepping from row to row.
// The list itself is a virtual one that asks for the texts of the rows it draws, so tens of
// thousands of rows cost nothing to show.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_search.h"

class MainWindow;

enum class ResultColumn { Name, Hits, FirstHit, Folder };
constexpr int ResultColumnCount = 4;

class ResultRows {
 public:
  void Clear();
  // Adds results after those there; a sorted list keeps its order with them in it.
  void Append(std::vector<SearchHit> more);
  // Takes out the rows whose result gone says is gone, the others keeping their order: how many.
  size_t Remove(const std::function<bool(const EntryRef&)>& gone);
  size_t Count() const { return shown_.size(); }
  // The result of a row (0 <= row < Count()).
  const SearchHit& At(size_t row) const { return hits_[shown_[row]]; }
  // A column's text of a row; "" for no such row.
  std::string Text(size_t row, ResultColumn column) const;
  // A click on a column's header: the first sorts by it (names and folders A to Z, hits most
  // first), the second reverses that, the third goes back to the search's order. The first hit
  // column does not sort. Rows equal in the column keep the search's order.
  void ClickColumn(ResultColumn column);
  bool Sorted() const { return sorted_; }
  // The rows' entries in the order shown.
  std::vector<EntryRef> Entries() const;
  // The whole text of one result, as the search read it, kept to show it without reading again.
  void KeepText(const EntryRef& entry, std::string bytes);
  // The kept text when it is entry's; nullptr otherwise.
  const std::string* KeptText(const EntryRef& entry) const;
  // The kept text is of no more use (its file may have changed since).
  void ForgetKeptText();

 private:
  void Sort();
  void MakeKeys(size_t from);
  // Whether hits_[a] is shown before hits_[b] in a sorted list (equals: neither).
  bool RowBefore(size_t a, size_t b) const;

  std::vector<SearchHit> hits_;  // in the search's order
  std::vector<size_t> shown_;    // the index in hits_ of each row
  std::vector<std::string> keys_;  // while sorted by names or folders: each hit's, as in hits_
  bool sorted_ = false;
  bool reversed_ = false;
  ResultColumn sortColumn_ = ResultColumn::Name;
  EntryRef keptEntry_;
  std::string keptText_;
  bool kept_ = false;
};

// The column's title and its width at 96 DPI.
const char* ResultColumnTitle(ResultColumn column);
int ResultColumnWidth(ResultColumn column);

// The list's header and columns, full-row selection and row tips, at the window's DPI.
void SetUpResultColumns(HWND list, int dpi);
// The column widths again, at a new DPI.
void ScaleResultColumns(HWND list, int dpi);
// Answers the list's request for a row's text from rows: true when the notification was one.
bool AnswerResultText(const void* notification, const ResultRows& rows);

enum class StepDirection { Next, Previous };

// The results that showing and stepping go through.
struct ResultContext {
  std::string archive;                   // the archive the results come from (CurrentArchive)
  const ResultRows* rows;                // the rows of ResultsList, in the order shown
  bool caseSensitive = false;            // how the search text is found in a shown result
};

// Selects the tree node that stands for the entry (see NodeOfEntry); when there is none, the
// selection stays as it is.
void SelectTreeNodeOfEntry(HWND tree, const EntryRef& entry);
// Shows the template of the selected row of the window's results list.
void ShowSelectedResult(MainWindow& window, const ResultContext& context);
// Selects the next or previous row (with wrap-around), shows its template and finds the search
// text (find_next::SearchText) in it from the start, with the context's letter-case rule.
void StepResult(MainWindow& window, StepDirection direction, const ResultContext& context);
// What a row's tooltip says: the whole template path of its result ('/' separators); "" for no row.
std::string ResultTipText(const ResultContext& context, int row);
