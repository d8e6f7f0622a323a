#include "codeview/view_place.h"

ViewPlace ReadViewPlace(const CodeViewControl& view) {
  return ViewPlace{view.SelectionStart(), view.SelectionEnd(), view.FirstVisibleLine(), view.XOffset()};
}

long ClampedTo(long value, long most) {
  if (most < 0) most = 0;
  return value < 0 ? 0 : value > most ? most : value;
}

void ApplyViewPlace(const CodeViewControl& view, const ViewPlace& place) {
  const long length = view.Length();
  // The selection first: setting it scrolls its caret into view, which the scrolling then undoes.
  view.SetSel(ClampedTo(place.selectionStart, length), ClampedTo(place.selectionEnd, length));
  const long firstLine = ClampedTo(place.firstLine, view.LineCount() - 1);
  view.LineScroll(0, firstLine - view.FirstVisibleLine());
  view.SetXOffset(place.xOffset < 0 ? 0 : place.xOffset);
}
