// Dragging a splitter of a window in this process as the mouse would: the button pressed on
// the bar, the mouse moved in a few steps (each in the bar's coordinates of that moment, as the
// system gives them to the window with the capture) and released.
#pragma once
#include <windows.h>

// Drags the bar by (dx, dy) pixels of its parent's client area.
void DragSplitter(HWND bar, int dx, int dy);
