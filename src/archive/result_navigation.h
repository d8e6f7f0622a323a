// Showing search results and stepping through them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "archive/template_display.h"

enum class StepDirection { Next, Previous };

// What result navigation takes from the search and the code view, which lie above this
// subsystem; the shell fills it in.
struct ResultContext {
  std::string archive;                             // the archive the results come from (CurrentArchive)
  const std::vector<std::string>* results;         // SearchResults, one per row of ResultsList
  ShowCodeFunction showCode;                       // SetCodeViewText
  void (*findSearchText)();                        // FindInCodeView(SearchText, from the start)
};

void SelectTreeItemByText(HWND tree, const std::string& text);
// Shows the template of the selected row of ResultsList.
void ShowSelectedResult(const ResultContext& context);
// Selects the next or previous row (with wrap-around), shows its template and finds the search text in it.
void StepResult(StepDirection direction, const ResultContext& context);
