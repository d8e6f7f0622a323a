// MainWindow at the display's scale (the test runs at 96 and at 144 DPI): its controls where the
// 96-DPI design puts them scaled, fonts of that scale, every text whole, the minimum size and the
// anchoring on the scaled values, and a move to a display of another scale.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "codeview/code_view.h"
#include "shell/main_window_controls.h"
#include "platform/anchoring.h"
#include "platform/dpi.h"
#include "platform/message_pump.h"
#include "platform/platform_state.h"
#include "platform/scintilla_messages.h"
#include "settings/settings_state.h"
#include "shell/main_window.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/scaled_layout.h"
#include "support/splitter_drag.h"
#include "support/window_lookup.h"

namespace {

// The editing component's read-back messages this test uses (Quillbox itself only sets).
constexpr UINT SCI_GETMARGINWIDTHN = 2243;  // margin number -> width in pixels
constexpr UINT SCI_TEXTHEIGHT = 2279;       // line number -> its height in pixels

// Which edges follow the window's size, as the window's own anchors say: a control not held to
// its reference's left (top) edge moves with the right (bottom) one, a control held to both grows,
// and a reference that is a panel hands on only the growth it has itself.
Growth GrowthOfControl(int number) {
  HWND control = MainControl(number);
  for (const AnchorEntry& e : anchoring::Records.anchors) {
    if (e.controlHandle != control) continue;
    const Growth room = e.reference == main_window::Handle ? Growth{0, 0, 1, 1} : GrowthOfControl(GetDlgCtrlID(e.reference));
    return {room.growWidth && !e.lockLeft, room.growHeight && !e.lockTop, room.growWidth && e.lockLeft && e.lockRight,
            room.growHeight && e.lockTop && e.lockBottom};
  }
  return {0, 0, 0, 0};
}

void ExpectLayout(int dpi, int dw = 0, int dh = 0) {
  for (const ExpectedControl& c : ExpectedMainWindowControls())
    ExpectScaledPlace(MainControl(c.number), c, dpi, GrowthOfControl(c.number), dw, dh);
}

SIZE InnerSize() {
  RECT r = e2e::ClientRectOf(main_window::Handle);
  return {r.right, r.bottom};
}

// A window rectangle, outer size for an inner size with the window's frames, at its place.
RECT WindowRectForInner(int width, int height) {
  RECT outer = e2e::ScreenRectOf(main_window::Handle), frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(main_window::Handle, GWL_STYLE)), FALSE, 0);
  return {outer.left, outer.top, outer.left + width + (frame.right - frame.left),
          outer.top + height + (frame.bottom - frame.top)};
}

void SetInnerSize(int width, int height) {
  RECT r = WindowRectForInner(width, height);
  SetWindowPos(main_window::Handle, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
  PumpWaitingMessages();
}

// The smallest inner size the window tells the system it may be dragged to: its minimum track
// size less the frames it has now.
SIZE SmallestDraggedInnerSize() {
  MINMAXINFO limits = {};
  SendMessageA(main_window::Handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT outer = e2e::ScreenRectOf(main_window::Handle);
  SIZE inner = InnerSize();
  return {limits.ptMinTrackSize.x - ((outer.right - outer.left) - inner.cx),
          limits.ptMinTrackSize.y - ((outer.bottom - outer.top) - inner.cy)};
}

void ExpectSmallestDraggedSizeAt(int dpi) {
  SIZE smallest = SmallestDraggedInnerSize();
  EXPECT_NEAR(smallest.cx, AtDpi(MainWindowDesignWidth, dpi), 1.0);
  EXPECT_NEAR(smallest.cy, AtDpi(MainWindowDesignHeight, dpi), 1.0);
}

// What Windows sends a window dragged onto a display of another scale.
void MoveToDisplayAt(int dpi, int innerWidth, int innerHeight) {
  RECT suggested = WindowRectForInner(innerWidth, innerHeight);
  SendMessageA(main_window::Handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  PumpWaitingMessages();
}

std::map<int, RECT> ControlRects() {
  std::map<int, RECT> rects;
  for (const ExpectedControl& c : ExpectedMainWindowControls()) rects[c.number] = e2e::RectInParent(MainControl(c.number));
  return rects;
}

int CodeViewMargin() { return static_cast<int>(SendMessageA(MainControl(CodeView), SCI_GETMARGINWIDTHN, 0, 0)); }
// The width of a line number as the view draws it, and the room the component leaves between it
// and the margin's right edge.
int LineNumberWidth(const std::string& number) {
  return static_cast<int>(SendMessageA(MainControl(CodeView), SCI_TEXTWIDTH, STYLE_LINENUMBER,
                                       reinterpret_cast<LPARAM>(number.c_str())));
}
constexpr int LineNumberPadding = 3;

// Each control lies inside its parent, and everything the panels show lies above the status bar.
void ExpectEveryControlInSight() {
  RECT bar = e2e::RectInParent(MainControl(StatusBar));
  for (const ExpectedControl& c : ExpectedMainWindowControls()) {
    SCOPED_TRACE("control " + std::to_string(c.number));
    HWND control = MainControl(c.number);
    RECT place = e2e::RectInParent(control), room = e2e::ClientRectOf(GetParent(control));
    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= room.right && place.bottom <= room.bottom);
    if (c.parent < 0) continue;  // a panel: background only
    RECT inWindow = e2e::ScreenRectOf(control);
    MapWindowPoints(HWND_DESKTOP, main_window::Handle, reinterpret_cast<POINT*>(&inWindow), 2);
    EXPECT_LE(inWindow.bottom, bar.top);
  }
}

class ScaledMainWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    static HMODULE editor = LoadLibraryA((StandInInstallation() + "Compilers\\Scintilla.dll").c_str());
    ASSERT_NE(editor, nullptr);
  }
  void SetUp() override {
    ExpectDisplayDpiAsNamed();
    dpi = DisplayDpi();
  }
  void TearDown() override {
    if (main_window::Handle) ShowWindow(main_window::Handle, SW_HIDE), DestroyWindow(main_window::Handle);
    PumpWaitingMessages();
  }
  void Build() {
    BuildMainWindow();
    ASSERT_NE(main_window::Handle, nullptr);
    Env.LibrariesReady = true;  // the component is loaded: the code view is configured as at start-up
    ConfigureCodeView(main_window::CurrentOrNone().codeView);
    SetCodeViewText(main_window::CurrentOrNone().codeView, "If a = 1\n  End\nEndIf\n", false);
    PumpWaitingMessages();
  }
  int dpi = 0;
};

}  // namespace

TEST_F(ScaledMainWindow, ControlsAreTheDesignScaledAndTheStatusBarCoversNone) {
  Build();
  EXPECT_EQ(WindowDpi(main_window::Handle), dpi);
  EXPECT_NEAR(InnerSize().cx, AtDpi(MainWindowDesignWidth, dpi), 1.0);
  EXPECT_NEAR(InnerSize().cy, AtDpi(MainWindowDesignHeight, dpi), 1.0);
  RECT outer = e2e::ScreenRectOf(main_window::Handle);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
  ExpectLayout(dpi);
  ExpectEveryControlInSight();
}

// Dragged at the display's scale, the bars move the panels' edges by as many pixels, and at the
// window's smallest size every control stays in sight with either bar at either end.
TEST_F(ScaledMainWindow, SplittersDragAtTheScaleAndKeepEveryControlInSight) {
  Build();
  const MainWindow& window = *main_window::Current();
  HWND upright = window.leftRightSplitter.Handle(), lying = window.treeResultsSplitter.Handle();
  ASSERT_TRUE(upright && lying);
  std::map<int, RECT> before = ControlRects();
  const int up = ScaleToDpi(100, dpi);
  DragSplitter(lying, 0, -up);
  std::map<int, RECT> after = ControlRects();
  EXPECT_EQ(after[ArchiveTree].bottom - before[ArchiveTree].bottom, -up);
  EXPECT_EQ(after[SearchPanel].top - before[SearchPanel].top, -up);
  EXPECT_EQ(after[ResultsList].bottom - before[ResultsList].bottom, up);

  const int wider = ScaleToDpi(150, dpi);
  SetInnerSize(InnerSize().cx + wider, InnerSize().cy);
  before = ControlRects();
  DragSplitter(upright, wider, 0);
  after = ControlRects();
  EXPECT_EQ(after[ResultsList].right - before[ResultsList].right, wider);
  EXPECT_EQ(after[SearchButton].left - before[SearchButton].left, wider);
  EXPECT_EQ(after[CodePanel].left - before[CodePanel].left, wider);
  ExpectEveryControlInSight();

  SetInnerSize(100, 100);  // the smallest size
  for (int drag : {-10000, 10000}) {
    SCOPED_TRACE(drag < 0 ? "bars at the top and left" : "bars at the bottom and right");
    DragSplitter(lying, 0, drag);
    DragSplitter(upright, drag, 0);
    ExpectEveryControlInSight();
    // The left half keeps the design's width, the tree a few rows, the results list its own.
    EXPECT_NEAR(e2e::RectInParent(MainControl(ArchivePanel)).right, AtDpi(256, dpi), 1.0);
    const RECT tree = e2e::RectInParent(MainControl(ArchiveTree)), list = e2e::RectInParent(MainControl(ResultsList));
    EXPECT_GE(tree.bottom - tree.top, AtDpi(72, dpi));
    EXPECT_GE(list.bottom - list.top, AtDpi(83, dpi));
  }
}

TEST_F(ScaledMainWindow, FontsAreOfTheScale) {
  Build();
  struct Font {
    int number;
    int points;
  } fonts[] = {{SearchButton, 8},      {OnlyInFilenameOption, 8}, {ArchiveFrame, 8}, {ArchiveTree, 8},
               {ResultsList, 8},       {StatusBar, 8},            {FavoritesButton, 10}, {CompileRunButton, 10},
               {FindNextButton, 12}};
  for (const Font& f : fonts) EXPECT_NEAR(FontEmHeight(MainControl(f.number)), f.points * dpi / 72.0, 1.0) << f.number;
  // The code view's size stays in points: the component makes its pixels for the display.
  int lineHeight = static_cast<int>(SendMessageA(MainControl(CodeView), SCI_TEXTHEIGHT, 0, 0));
  EXPECT_GE(lineHeight, CodeViewFontSize * dpi / 72);
  EXPECT_NEAR(CodeViewMargin(), AtDpi(40, dpi), 1.0);
}

// A module of 34,359 lines has five-digit line numbers, and they are not cut at any scale.
TEST_F(ScaledMainWindow, LineNumberMarginFitsTheLargestNumber) {
  Build();
  for (int lines : {12, 34359, 123456}) {
    std::string text;
    for (int line = 1; line < lines; ++line) text += "x\r\n";
    SetCodeViewText(main_window::CurrentOrNone().codeView, text.data(), text.size(), false);
    EXPECT_GE(CodeViewMargin(), LineNumberWidth(std::to_string(lines)) + LineNumberPadding) << lines << " lines";
  }
}

TEST_F(ScaledMainWindow, EveryTextIsWhole) {
  Build();
  ExpectWholeTexts(main_window::Handle, ExpectedMainWindowControls());
}

TEST_F(ScaledMainWindow, GrowingMovesAndStretchesOnTheScaledLayout) {
  Build();
  SIZE start = InnerSize();
  SetInnerSize(start.cx + 100, start.cy + 50);
  ExpectLayout(dpi, 100, 50);
  // Below the scaled design size the window does not go.
  SetInnerSize(start.cx - 200, start.cy - 120);
  EXPECT_EQ(InnerSize().cx, start.cx);
  EXPECT_EQ(InnerSize().cy, start.cy);
  ExpectLayout(dpi);
}

// Told nothing, the system let the frame be dragged to 500 x 400 over a 682 x 583 layout.
TEST_F(ScaledMainWindow, TheFrameCannotBeDraggedBelowTheScaledDesign) {
  Build();
  ExpectSmallestDraggedSizeAt(dpi);
}

TEST_F(ScaledMainWindow, StoredSizeBelowTheScaledMinimumIsRaised) {
  Build();
  RECT centred = e2e::ScreenRectOf(main_window::Handle);
  SIZE minimum = InnerSize();
  ShowWindow(main_window::Handle, SW_HIDE);
  DestroyWindow(main_window::Handle);
  struct Stored {
    int width, height;
  } sizes[] = {{300, 200}, {MainWindowDesignWidth, MainWindowDesignHeight}, {1100, 900}};
  for (const Stored& stored : sizes) {
    SCOPED_TRACE(std::to_string(stored.width) + " x " + std::to_string(stored.height));
    Settings.LastWindowX = 20;
    Settings.LastWindowY = 10;
    Settings.LastWindowW = stored.width;
    Settings.LastWindowH = stored.height;
    Build();
    bool raised = stored.width < minimum.cx || stored.height < minimum.cy;
    EXPECT_EQ(InnerSize().cx, std::max<int>(stored.width, minimum.cx));
    EXPECT_EQ(InnerSize().cy, std::max<int>(stored.height, minimum.cy));
    RECT outer = e2e::ScreenRectOf(main_window::Handle);
    EXPECT_EQ(outer.left, raised ? centred.left : 20);
    EXPECT_EQ(outer.top, raised ? centred.top : 10);
    ShowWindow(main_window::Handle, SW_HIDE);
    DestroyWindow(main_window::Handle);
  }
}

TEST_F(ScaledMainWindow, MovingToADisplayOfAnotherScaleLaysOutAgain) {
  Build();
  const int other = dpi == 144 ? 96 : 144;
  std::map<int, RECT> before = ControlRects();
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(MainControl(SearchButton), WM_GETFONT, 0, 0));
  SIZE start = InnerSize();

  // Windows suggests a size for the new scale; here one a little larger than the design's.
  int width = ScaleToDpi(MainWindowDesignWidth, other) + 40, height = ScaleToDpi(MainWindowDesignHeight, other) + 30;
  MoveToDisplayAt(other, width, height);
  EXPECT_EQ(InnerSize().cx, width);
  EXPECT_EQ(InnerSize().cy, height);
  ExpectLayout(other, 40, 30);
  EXPECT_NEAR(FontEmHeight(MainControl(SearchButton)), 8 * other / 72.0, 1.0);
  EXPECT_NEAR(FontEmHeight(MainControl(FindNextButton)), 12 * other / 72.0, 1.0);
  // The view draws its text at the scale it measures it in: the margin fits the numbers as drawn.
  EXPECT_GE(CodeViewMargin(), LineNumberWidth("9999") + LineNumberPadding);
  // The results' columns grow with the scale: the name still takes the same share of the list.
  RECT list = e2e::ClientRectOf(MainControl(ResultsList));
  const LRESULT name = SendMessageA(MainControl(ResultsList), LVM_GETCOLUMNWIDTH, 0, 0);
  EXPECT_NEAR(static_cast<double>(name), AtDpi(110, other), 2.0);
  EXPECT_LT(name + SendMessageA(MainControl(ResultsList), LVM_GETCOLUMNWIDTH, 1, 0), list.right);
  // The minimum is the design size at the new scale, also for dragging the frame.
  ExpectSmallestDraggedSizeAt(other);
  SetInnerSize(100, 100);
  EXPECT_NEAR(InnerSize().cx, AtDpi(MainWindowDesignWidth, other), 1.0);
  EXPECT_NEAR(InnerSize().cy, AtDpi(MainWindowDesignHeight, other), 1.0);

  // And back: exactly where it was built.
  MoveToDisplayAt(dpi, start.cx, start.cy);
  EXPECT_EQ(InnerSize().cx, start.cx);
  EXPECT_EQ(InnerSize().cy, start.cy);
  std::map<int, RECT> after = ControlRects();
  for (const auto& [number, was] : before) EXPECT_TRUE(EqualRect(&after[number], &was)) << "control " << number;
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(MainControl(SearchButton), WM_GETFONT, 0, 0)), font);
  SetInnerSize(100, 100);
  EXPECT_EQ(InnerSize().cx, start.cx);
  EXPECT_EQ(InnerSize().cy, start.cy);
}

// The room a control of the Button class needs beside its text, at 96 DPI: a check box's or radio
// button's box and the gap after it (13 + 4), a push button's edges and margins, a group box's
// title inset at both ends.
int ChromeOf(HWND control) {
  LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
  switch (type) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return 17;
    case BS_GROUPBOX: return 16;
    default: return 8;
  }
}

// Every control that shows text is at least as wide as its text in the font it has (the system's
// interface font; a symbol font for the glyph buttons) and the room beside it; under a Chinese
// system the interface font is another one.
TEST_F(ScaledMainWindow, EveryTextFitsItsControlOnEverySystem) {
  Build();
  for (const ExpectedControl& c : ExpectedMainWindowControls()) {
    HWND control = MainControl(c.number);
    std::string text = e2e::WindowText(control);
    if (text.empty() || e2e::ClassOf(control) != "Button") continue;
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(GetWindowTextW(control, &wide[0], static_cast<int>(wide.size()))));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    EXPECT_LE(extent.cx + ScaleToDpi(ChromeOf(control), dpi), e2e::ClientRectOf(control).right)
        << "control " << c.number << " \"" << text << "\"";
  }
}

// Widened to fit their texts, controls still leave each other room: no two controls of a panel
// overlap, but for what is meant to share a place (a frame and what it frames, the progress bar
// that stands in for the Search button while a search runs).
TEST_F(ScaledMainWindow, NoTwoControlsOverlap) {
  Build();
  auto isFrame = [](int number) {
    HWND control = MainControl(number);
    return e2e::ClassOf(control) == "Button" && (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
  };
  const std::vector<ExpectedControl>& controls = ExpectedMainWindowControls();
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const ExpectedControl &a = controls[i], &b = controls[j];
      bool searchPlace = (a.number == SearchProgressBar && b.number == SearchButton) ||
                         (a.number == SearchButton && b.number == SearchProgressBar);
      if (a.parent != b.parent || a.parent < 0 || isFrame(a.number) || isFrame(b.number) || searchPlace) continue;
      RECT ra = e2e::RectInParent(MainControl(a.number)), rb = e2e::RectInParent(MainControl(b.number)), both = {};
      EXPECT_FALSE(IntersectRect(&both, &ra, &rb)) << "controls " << a.number << " and " << b.number;
    }
}
