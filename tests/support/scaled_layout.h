// What the windows' layout at the display's scale is held to: the DPI the test run is meant to
// see, rectangles compared with the 96-DPI design scaled to a DPI, and whether a control shows
// its whole text.
#pragma once
#include <windows.h>

#include <string>

#include "support/expected_controls.h"

// The display's DPI; a test run that names one in QB_EXPECTED_DPI fails when it sees another
// (a prefix that is not at the scale it should be would otherwise pass at 96 DPI).
int DisplayDpi();
void ExpectDisplayDpiAsNamed();

// A design length at dpi, as a user would measure it (no rounding).
double AtDpi(int designLength, int dpi);
// The control's rectangle in its parent is the design's scaled to dpi, grown by dw and dh
// where the growth says so (±1 pixel).
struct Growth {
  int moveX, moveY, growWidth, growHeight;  // 1 where the edge follows the window's size
};
void ExpectScaledPlace(HWND control, const ExpectedControl& design, int dpi, Growth growth = {0, 0, 0, 0},
                       int dw = 0, int dh = 0);

// The em height in pixels of a control's font (tmHeight - tmInternalLeading), as drawn.
int FontEmHeight(HWND control);

// The box of what a text's pixels cover when drawn; empty when nothing is drawn.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};
// The text of a control as it paints itself (WM_PRINTCLIENT, compared with the control painted
// without its text), and the same text drawn on its own in the control's font. A control that
// clips its text shows less of it than the text on its own covers.
InkBox TextInkInControl(HWND control);
InkBox TextInkAlone(HWND control);
// Every button and label of the table (in window) that has a text shows all of it (hidden ones are shown for it).
void ExpectWholeTexts(HWND window, const std::vector<ExpectedControl>& table);
