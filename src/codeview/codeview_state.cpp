#include "codeview/codeview_state.h"

std::array<COLORREF, ColorCount> ColorTable{};
SyntaxHighlightFunction SyntaxHighlighter = nullptr;
StylingRequest CurrentStylingRequest;
std::vector<std::string> SearchResults;

void ResetCodeViewState() {
  ColorTable = {};
  SyntaxHighlighter = nullptr;
  CurrentStylingRequest = StylingRequest();
  SearchResults.clear();
}
