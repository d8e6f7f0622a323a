// Showing search results and stepping through them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "archive/zip_archive.h"
#include "shell/results_list.h"

class MainWindow;

enum class StepDirection { Next, Previous };

// The results navigation steps through.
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
// text (SearchText) in it from the start, with the context's letter-case rule.
void StepResult(MainWindow& window, StepDirection direction, const ResultContext& context);
// What a row's tooltip says: the whole template path of its result ('/' separators); "" for no row.
std::string ResultTipText(const ResultContext& context, int row);
