// Display scale. Quillbox's windows are drawn in pixels at 96 DPI (100 %); what they put on
// screen is scaled from there to the DPI of the window it lies in, every length by ScaleToDpi,
// so that it is rounded the same way everywhere. Fonts are sized in points.
#pragma once
#include <windows.h>

constexpr int DesignDpi = 96;

// A 96-DPI length at dpi, rounded to the nearest pixel, halves away from zero.
int ScaleToDpi(int length, int dpi);
// A 96-DPI rectangle at dpi. Its edges are scaled, not its size, so that rectangles that meet
// or line up at 96 DPI still do at every scale.
RECT ScaledRect(int x, int y, int width, int height, int dpi);
// LOGFONT's lfHeight (negative: the em height in pixels) of a font of that many points at dpi.
int FontHeightForPoints(int points, int dpi);

// The system's DPI: the screen's LOGPIXELSY.
int ScreenDpi();
// The DPI a window is shown at: GetDpiForWindow where Windows has it (10, version 1607, and
// later), otherwise the system's.
int WindowDpi(HWND window);

// The outer size of a window of that style whose inner size is width × height, with the frames it
// has at dpi (AdjustWindowRectExForDpi where Windows has it, AdjustWindowRectEx otherwise).
SIZE OuterSizeFor(DWORD style, DWORD exStyle, int innerWidth, int innerHeight, int dpi);
// The same for an existing window, with its own styles and DPI.
SIZE OuterSizeOf(HWND window, int innerWidth, int innerHeight);
// Where a top-level window of that style with a 96-DPI inner size goes at dpi: centred on the
// screen, its outer size limited to the screen's.
RECT CentredWindowRect(DWORD style, int designWidth, int designHeight, int dpi);
// A top-level window created at CentredWindowRect for dpi that has turned out to lie on a
// display of another scale is centred again for its own DPI. Returns the window's DPI.
int FitToWindowDpi(HWND window, int designWidth, int designHeight, int dpi);
