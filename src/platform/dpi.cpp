/*
 * Turns lengths, font heights and window sizes drawn for 96 DPI into pixels at a window's real
 * DPI. Lengths and font heights share one rounding helper. Window placement runs through a chain:
 * FitToWindowDpi asks WindowDpi for the scale, then CentredWindowRect, which scales the inner size
 * and has OuterSizeFor add the frame. The newer user32 calls are looked up once, and older calls
 * step in where they are absent or fail.
 */
#include "platform/dpi.h"

namespace {

// value × factor / divisor, rounded to the nearest, halves away from zero (as MulDiv does).
int MultiplyRounded(int value, int factor, int divisor) {
  // 64 bits keep the product from overflowing before the division. Division cuts toward zero, so
  // half the divisor is first added away from zero: 10 at 120 DPI is (1200 + 48) / 96 = 13, and
  // -10 gives -13.
  long long product = static_cast<long long>(value) * factor;
  long long half = divisor / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / divisor);
}

// Windows 7 has none of the per-window DPI calls: they are looked up, so that Quillbox.exe
// imports nothing that Windows 7 lacks.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int ScaleToDpi(int length, int dpi) { return MultiplyRounded(length, dpi, DesignDpi); }

RECT ScaledRect(int x, int y, int width, int height, int dpi) {
  // At 120 DPI x 2 and width 2 give the edges 3 and 5, and a neighbour starting at 4 also starts
  // at 5. The width scaled by itself would be 3 and overlap it.
  return {ScaleToDpi(x, dpi), ScaleToDpi(y, dpi), ScaleToDpi(x + width, dpi), ScaleToDpi(y + height, dpi)};
}

// 8 points at 96 DPI are 768 / 72, rounded to 11, so the result is -11.
int FontHeightForPoints(int points, int dpi) { return -MultiplyRounded(points, dpi, 72); }

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DesignDpi;
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  int dpi = getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

SIZE OuterSizeFor(DWORD style, DWORD exStyle, int innerWidth, int innerHeight, int dpi) {
  static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  RECT outer = {0, 0, innerWidth, innerHeight};
  // The frame grows the rectangle outward from 0,0, so left and top can turn negative and the size
  // is the difference of the edges. FALSE means that no menu bar is counted.
  if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

SIZE OuterSizeOf(HWND window, int innerWidth, int innerHeight) {
  return OuterSizeFor(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
                      static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)), innerWidth, innerHeight,
                      WindowDpi(window));
}

RECT CentredWindowRect(DWORD style, int designWidth, int designHeight, int dpi) {
  SIZE outer = OuterSizeFor(style, 0, ScaleToDpi(designWidth, dpi), ScaleToDpi(designHeight, dpi), dpi);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The cap also keeps left and top from going negative below.
  int width = outer.cx < screenWidth ? outer.cx : screenWidth;
  int height = outer.cy < screenHeight ? outer.cy : screenHeight;
  int left = (screenWidth - width) / 2, top = (screenHeight - height) / 2;
  return {left, top, left + width, top + height};
}

int FitToWindowDpi(HWND window, int designWidth, int designHeight, int dpi) {
  int own = WindowDpi(window);
  // At an equal DPI the window is not moved at all.
  if (own == dpi) return dpi;
  RECT place = CentredWindowRect(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), designWidth, designHeight, own);
  SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return own;
}
