/*
 * Plays a drag as synchronous messages, asking for the bar's position again before each move and
 * the release.
 */
#include "support/splitter_drag.h"

namespace {

POINT OriginInParent(HWND window) {
  POINT origin = {0, 0};
  MapWindowPoints(window, GetParent(window), &origin, 1);
  return origin;
}

// The casts keep negative coordinates intact: -5 travels as 0xFFFB and reads back as -5.
LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)), static_cast<WORD>(static_cast<SHORT>(p.y))); }

}  // namespace

void DragSplitter(HWND bar, int dx, int dy) {
  const POINT grip = {1, 1};
  const POINT start = OriginInParent(bar);
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(grip));
  constexpr int Steps = 4;
  for (int step = 1; step <= Steps; ++step) {
    const POINT origin = OriginInParent(bar);
    // With start.x 100, dx 40 and step 2 the target is 121 in the parent; a bar already at 110
    // gets x 11.
    const POINT mouse = {start.x + grip.x + dx * step / Steps - origin.x, start.y + grip.y + dy * step / Steps - origin.y};
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, At(mouse));
  }
  const POINT origin = OriginInParent(bar);
  SendMessageW(bar, WM_LBUTTONUP, 0, At({start.x + grip.x + dx - origin.x, start.y + grip.y + dy - origin.y}));
}
