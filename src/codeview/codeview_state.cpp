#include "codeview/codeview_state.h"

std::array<COLORREF, ColorCount> ColorTable{};
SyntaxHighlightFunction SyntaxHighlighter = nullptr;
StylingRequest CurrentStylingRequest;
std::vector<EntryRef> SearchResults;

void ResetCodeViewState() {
  ColorTable = {};
  SyntaxHighlighter = nullptr;
  CurrentStylingRequest = StylingRequest();
  SearchResults.clear();
}
