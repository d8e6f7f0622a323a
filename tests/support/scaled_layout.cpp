/*
 * Measures how controls are placed and drawn at the display's scale and reports differences as
 * test failures. Places are compared as fractional design lengths. Text is compared by ink: one
 * picture comes from the control painting itself with and without its text, another from drawing
 * the text freely in the same font, and BoxOf reduces both to the box around the pixels that
 * count. Both pictures start from the button face colour, which is therefore never counted as ink.
 */
#include "support/scaled_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/code_pages.h"
#include "platform/window.h"
#include "support/e2e_driver.h"

int DisplayDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

void ExpectDisplayDpiAsNamed() {
  // An unset or empty variable checks nothing. Text that is not a number becomes 0 and fails
  // against a real display.
  const char* named = std::getenv("QB_EXPECTED_DPI");
  if (named && *named) {
    EXPECT_EQ(DisplayDpi(), std::atoi(named)) << "the display is not at the scale this run is for";
  }
}

// Dividing by 96.0 keeps the fraction: 15 at 120 DPI is 18.75.
double AtDpi(int designLength, int dpi) { return designLength * dpi / 96.0; }

// dw and dh are real pixels, added after scaling. A design width of 311 at 144 DPI is 466.5; with
// growWidth 1 and dw 50 it becomes 516.5, so 516 and 517 pass. A null control ends the function at
// the assertion, before its rectangle is asked for.
void ExpectScaledPlace(HWND control, const ExpectedControl& design, int dpi, Growth growth, int dw, int dh) {
  ASSERT_NE(control, nullptr) << design.number;
  RECT r = e2e::RectInParent(control);
  EXPECT_NEAR(r.left, AtDpi(design.x, dpi) + growth.moveX * dw, 1.0) << "x of control " << design.number;
  EXPECT_NEAR(r.top, AtDpi(design.y, dpi) + growth.moveY * dh, 1.0) << "y of control " << design.number;
  EXPECT_NEAR(r.right - r.left, AtDpi(design.width, dpi) + growth.growWidth * dw, 1.0)
      << "width of control " << design.number;
  EXPECT_NEAR(r.bottom - r.top, AtDpi(design.height, dpi) + growth.growHeight * dh, 1.0)
      << "height of control " << design.number;
}

namespace {

HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

// A 32-bit top-down bitmap to paint into, filled with the button face colour.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory, which BoxOf needs to take i / width as
    // y.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
    // The previous bitmap is kept because a bitmap must be out of its device context before it can
    // be deleted; the destructor works in that order.
    old_ = SelectObject(dc_, bitmap_);
    RECT all = {0, 0, width, height};
    FillRect(dc_, &all, GetSysColorBrush(COLOR_BTNFACE));
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC Dc() const { return dc_; }
  std::vector<DWORD> Pixels() const {
    // GDI may batch drawing calls, so they are flushed before the pixel memory is read directly.
    GdiFlush();
    return std::vector<DWORD>(pixels_, pixels_ + static_cast<size_t>(width_) * height_);
  }
  int Width() const { return width_; }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* pixels_ = nullptr;
};

// Has the control paint its client area, background included, into a fresh canvas of the same
// size.
std::vector<DWORD> Painted(HWND control) {
  RECT client = e2e::ClientRectOf(control);
  Canvas canvas(client.right, client.bottom);
  SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
  return canvas.Pixels();
}

// The box of the pixels for which ink(i) holds.
template <typename Ink>
InkBox BoxOf(size_t count, int width, Ink ink) {
  InkBox box;
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    if (!ink(i)) continue;
    int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
    // The first hit has to set the box, or left and top would stay at 0. With width 10, i = 23 is
    // x 3, y 2 and gives {3, 2, 4, 3}. Without a hit the box stays zero, with width and height 0.
    if (!any) box = {x, y, x + 1, y + 1}, any = true;
    box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
  }
  return box;
}

DWORD FaceColor() {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds red in its low byte, a bitmap pixel holds blue there. RGB(1, 2, 3) is
  // 0x030201 as a COLORREF and becomes 0x010203 here.
  return static_cast<DWORD>(GetRValue(face)) << 16 | GetGValue(face) << 8 | GetBValue(face);
}

}  // namespace

// The font has to be selected first, as the metrics describe the one in the device context. A
// tmHeight of 16 with internal leading 3 gives 13.
int FontEmHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, FontOf(control));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

// Blanks the control's text for the second picture and then puts it back, so the text must be read
// first.
InkBox TextInkInControl(HWND control) {
  std::string text = e2e::WindowText(control);
  std::vector<DWORD> withText = Painted(control);
  e2e::SetTextOf(control, "");
  std::vector<DWORD> without = Painted(control);
  e2e::SetTextOf(control, text);
  // What the text adds: pixels that differ from the control without it, other than the face
  // colour (a group box's title breaks its frame line).
  const DWORD face = FaceColor();
  RECT client = e2e::ClientRectOf(control);
  return BoxOf(withText.size(), client.right, [&](size_t i) {
    // The mask drops the top byte, which carries no colour.
    return (withText[i] & 0xFFFFFF) != (without[i] & 0xFFFFFF) && (withText[i] & 0xFFFFFF) != face;
  });
}

InkBox TextInkAlone(HWND control) {
  std::wstring text = Wide(e2e::WindowText(control));  // drawn as the Unicode control draws it
  HFONT font = FontOf(control);
  // One pixel is enough here: DT_CALCRECT computes the extent without drawing.
  Canvas measure(1, 1);
  HGDIOBJ old = SelectObject(measure.Dc(), font);
  RECT extent = {0, 0, 0, 0};
  DrawTextW(measure.Dc(), text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(measure.Dc(), old);
  // Room all round, for glyphs whose ink reaches past their advance.
  int margin = extent.bottom;
  // The margin is one line height. A text of 40 by 13 gets a canvas of 66 by 39 and is drawn from
  // (13, 13).
  Canvas canvas(extent.right + 2 * margin, extent.bottom + 2 * margin);
  SelectObject(canvas.Dc(), font);
  // With a transparent background the pixels around the glyphs keep the face colour, so whatever
  // differs from it is ink.
  SetBkMode(canvas.Dc(), TRANSPARENT);
  SetTextColor(canvas.Dc(), RGB(0, 0, 0));
  RECT at = {margin, margin, margin + extent.right, margin + extent.bottom};
  DrawTextW(canvas.Dc(), text.c_str(), -1, &at, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  std::vector<DWORD> pixels = canvas.Pixels();
  const DWORD face = FaceColor();
  return BoxOf(pixels.size(), canvas.Width(), [&](size_t i) { return (pixels[i] & 0xFFFFFF) != face; });
}

void ExpectWholeTexts(HWND window, const std::vector<ExpectedControl>& table) {
  for (const ExpectedControl& c : table) {
    HWND control = ChildOfNumber(window, c.number);
    ASSERT_NE(control, nullptr) << c.number;
    // Buttons (check boxes, group boxes) and labels: the controls whose text the layout must fit.
    std::string kind = e2e::ClassOf(control);
    // Controls without text and other classes, such as edit fields and lists, are passed over.
    if (e2e::WindowText(control).empty() || (kind != "Button" && kind != "Static")) continue;
    bool hidden = !IsWindowVisible(control);
    if (hidden) ShowWindow(control, SW_SHOWNA);  // a hidden button paints nothing
    InkBox shown = TextInkInControl(control), whole = TextInkAlone(control);
    if (hidden) ShowWindow(control, SW_HIDE);
    SCOPED_TRACE("control " + std::to_string(c.number) + " \"" + e2e::WindowText(control) + "\"");
    // Without this check, two empty boxes would pass the comparisons below, as 0 >= -1.
    EXPECT_GT(whole.Width(), 0);
    // One pixel of slack: a text 50 pixels wide passes when the control shows 49.
    EXPECT_GE(shown.Width(), whole.Width() - 1);
    EXPECT_GE(shown.Height(), whole.Height() - 1);
  }
}
