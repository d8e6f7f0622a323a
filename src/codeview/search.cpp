/*
 * Searches forward through the view's bytes, from the start or the caret, and selects the match it
 * finds.
 */
#include "codeview/search.h"

#include <windows.h>

#include "codeview/hit_marks.h"
#include "platform/code_pages.h"
#include "platform/code_view_control.h"

int FindInCodeView(CodeViewControl view, const std::string& text, bool fromStart, bool caseSensitive) {
  if (!view.Handle()) return -1;
  if (text.empty()) return 0;
  const std::string find = view.CodePage() == 65001 ? text : ExactlyInCodePage(text, CP_ACP);
  if (find.empty()) return -1;  // the view's code page has no such text
  // SelectAndReveal leaves the caret at the end of a match, so a repeated call from here finds the
  // next one, not the same.
  long start = fromStart ? 0 : view.CurrentPos();
  long end = view.TextLength();
  Sci_TextToFind request = {{start, end}, find.c_str(), {0, 0}};
  long p = view.FindText(caseSensitive ? SCFIND_MATCHCASE : 0, request);
  if (p < 0) return -1;
  SelectAndReveal(view, p, request.chrgText.cpMax);  // a folded match may differ in length
  return static_cast<int>(p);
}
