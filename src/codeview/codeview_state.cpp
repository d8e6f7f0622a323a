/*
 * Defines the code view's run-wide globals; the reset repeats their initial values, so both must
 * change together.
 */
#include "codeview/codeview_state.h"

std::array<COLORREF, ColorCount> code_view::ColorTable{};
SyntaxHighlightFunction code_view::SyntaxHighlighter = nullptr;
StylingRequest code_view::CurrentStylingRequest;

void ResetCodeViewState() {
  code_view::ColorTable = {};
  code_view::SyntaxHighlighter = nullptr;
  code_view::CurrentStylingRequest = StylingRequest();
}
