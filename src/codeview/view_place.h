// Where the code view stands in its text: the selection and the scroll position. Kept to bring a
// view back after a preview, and from one run to the next.
#pragma once
#include "platform/code_view_control.h"

struct ViewPlace {
  long selectionStart = 0;  // byte positions in the view's text
  long selectionEnd = 0;
  long firstLine = 0;       // the top line shown, 0 for the first
  int xOffset = 0;          // pixels scrolled to the right
};

ViewPlace ReadViewPlace(const CodeViewControl& view);
// Puts the view back where place says, each value held to the text the view has now (a stored
// place may come from another version of the template, or from a garbled settings file).
void ApplyViewPlace(const CodeViewControl& view, const ViewPlace& place);
// A value held to [0, most]; most below 0 counts as 0.
long ClampedTo(long value, long most);
