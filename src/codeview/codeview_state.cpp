#include "codeview/codeview_state.h"

std::array<COLORREF, ColorCount> ColorTable{};
SyntaxHighlightFunction SyntaxHighlighter = nullptr;
StylingRequest CurrentStylingRequest;

void ResetCodeViewState() {
  ColorTable = {};
  SyntaxHighlighter = nullptr;
  CurrentStylingRequest = StylingRequest();
}
