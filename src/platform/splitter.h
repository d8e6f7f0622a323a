// A splitter: a thin bar between two panes of a window that the user drags to share the room
// between them differently. It moves itself within the limits its owner gives, with the resize
// cursor, and tells its owner (its parent) each new place with WM_COMMAND: LOWORD(wParam) the
// splitter's identifier, HIWORD(wParam) SplitterMoving while the button is down and
// SplitterMoved once it is released, lParam the splitter's window. The owner then lays out the
// panes on either side and, once moved, keeps the place (SplitSettingFromPlace).
#pragma once
#include <windows.h>

#include "platform/window.h"

// Which way the bar lies: upright between a left and a right pane (dragged sideways), or
// lying between an upper and a lower one (dragged up and down).
enum class SplitterAxis { Upright, Lying };

enum : WORD {
  SplitterMoving = 1,
  SplitterMoved = 2,
};

// The bar's thickness at 96 DPI.
constexpr int SplitterThickness = 5;

class Splitter : public Window {
 public:
  using Window::Window;
  // A new splitter in parent, at no place yet (the owner places it with MoveWindow); its
  // window class is registered the first time.
  static Splitter Create(HWND parent, int id, SplitterAxis axis);
  // The places, in the parent's client pixels, the bar's left (upright) or top (lying) edge may
  // take while dragged: low to high. The owner works them out from the smallest sizes its
  // panes may have, so that every control stays in sight.
  void SetLimits(int low, int high) const;
  // The bar's left or top edge in the parent's client pixels.
  int Place() const;
};

// The place the bar takes: wanted within [low, high], or low when even that is more than high
// (the window is too small for both panes).
int ClampSplitPlace(int wanted, int low, int high);
// A place kept in the settings (96-DPI pixels, 0 for the layout's own) as pixels at dpi,
// within the limits: the layout's own place (in pixels) when none was kept.
int SplitPlaceFromSetting(int setting, int dpi, int layoutPlace, int low, int high);
// The bar's place in pixels at dpi as it is kept in the settings (96-DPI pixels, at least 1).
int SplitSettingFromPlace(int place, int dpi);
