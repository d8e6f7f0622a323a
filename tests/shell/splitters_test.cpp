// MainWindow's splitters: where the bars may go and what they leave to the panels (plain
// functions), then the window itself dragged by its bars, resized, closed and built again.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <string>

#include "main_window_fixture.h"
#include "platform/dpi.h"
#include "settings/settings.h"
#include "shell/main_window.h"
#include "shell/split_layout.h"
#include "support/e2e_driver.h"
#include "shell/main_window_controls.h"
#include "support/expected_controls.h"
#include "support/window_lookup.h"
#include "support/splitter_drag.h"

namespace {

const ExpectedControl& Design(int number) {
  for (const ExpectedControl& c : ExpectedMainWindowControls())
    if (c.number == number) return c;
  throw std::runtime_error("no such control");
}

// A control's design rectangle in its parent at dpi, each edge scaled as the window scales them.
RECT DesignRect(int number, int dpi) {
  const ExpectedControl& c = Design(number);
  return {ScaleToDpi(c.x, dpi), ScaleToDpi(c.y, dpi), ScaleToDpi(c.x + c.width, dpi), ScaleToDpi(c.y + c.height, dpi)};
}

SIZE DesignClient(int dpi) { return {ScaleToDpi(MainWindowDesignWidth, dpi), ScaleToDpi(MainWindowDesignHeight, dpi)}; }

SplitPlaces LayoutPlaces(SIZE client, int dpi) {
  return {LayoutSplitPlace(SplitBar::LeftRight, client, dpi), LayoutSplitPlace(SplitBar::TreeResults, client, dpi)};
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

// A rectangle in window coordinates of a control inside a panel.
RECT InWindow(RECT r, const RECT& panel) {
  OffsetRect(&r, panel.left, panel.top);
  return r;
}

}  // namespace

// At their own places the bars give exactly the design's panels, and each fills the gap between
// the frames on either side of it without covering either.
TEST(SplitLayout, BarsAtTheLayoutsPlacesGiveTheDesignsPanelsAndFillTheGapsBetweenFrames) {
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const SIZE client = DesignClient(dpi);
    const SplitPanes panes = SplitPanesFor(LayoutPlaces(client, dpi), client, dpi);
    const RECT archive = DesignRect(ArchivePanel, dpi), search = DesignRect(SearchPanel, dpi),
               code = DesignRect(CodePanel, dpi);
    EXPECT_TRUE(EqualRect(&panes.archive, &archive)) << Text(panes.archive);
    EXPECT_TRUE(EqualRect(&panes.search, &search)) << Text(panes.search);
    EXPECT_TRUE(EqualRect(&panes.code, &code)) << Text(panes.code);
    const RECT archiveFrame = InWindow(DesignRect(ArchiveFrame, dpi), archive);
    const RECT codeFrame = InWindow(DesignRect(CodeFrame, dpi), code);
    const RECT searchFrame = InWindow(DesignRect(SearchFrame, dpi), search);
    EXPECT_EQ(panes.leftRight.left, archiveFrame.right);
    EXPECT_EQ(panes.leftRight.right, codeFrame.left);
    EXPECT_EQ(panes.leftRight.bottom, code.bottom);
    EXPECT_EQ(panes.treeResults.top, archiveFrame.bottom);
    EXPECT_EQ(panes.treeResults.bottom, searchFrame.top);
    EXPECT_EQ(panes.treeResults.right, panes.leftRight.left);
  }
}

// Moved bars move the panels' edges with them, pixel for pixel, and nothing else.
TEST(SplitLayout, PanelsFollowTheBars) {
  const int dpi = 144;
  const SIZE client = {DesignClient(dpi).cx + 300, DesignClient(dpi).cy + 100};
  const SplitPlaces own = LayoutPlaces(client, dpi);
  const SplitPanes before = SplitPanesFor(own, client, dpi);
  const SplitPanes after = SplitPanesFor({own.leftRight + 120, own.treeResults - 90}, client, dpi);
  EXPECT_EQ(after.archive.right - before.archive.right, 120);
  EXPECT_EQ(after.search.right - before.search.right, 120);
  EXPECT_EQ(after.code.left - before.code.left, 120);
  EXPECT_EQ(after.code.right, before.code.right);
  EXPECT_EQ(after.archive.bottom - before.archive.bottom, -90);
  EXPECT_EQ(after.search.top - before.search.top, -90);
  EXPECT_EQ(after.search.bottom, before.search.bottom);
  EXPECT_EQ(after.treeResults.right - before.treeResults.right, 120);
  EXPECT_EQ(after.leftRight.right - after.leftRight.left, before.leftRight.right - before.leftRight.left);
}

// In the design's size the left half and the code panel cannot give up any width; the lying
// bar moves within the rows the tree and the results keep. Extra room widens the ranges.
TEST(SplitLayout, LimitsKeepEveryPanelsControlsInSight) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const SIZE design = DesignClient(dpi);
    const SplitPlaces own = LayoutPlaces(design, dpi);
    const SplitRange across = SplitLimits(SplitBar::LeftRight, design, dpi);
    EXPECT_EQ(across.low, own.leftRight);
    EXPECT_EQ(across.high, own.leftRight);
    const SplitRange down = SplitLimits(SplitBar::TreeResults, design, dpi);
    EXPECT_NEAR(down.low, ScaleToDpi(382 - 240, dpi), 1);
    EXPECT_EQ(down.high, own.treeResults);
    // With the bar at either end the tree keeps a few rows and the results list its own.
    for (int place : {down.low, down.high}) {
      const SplitPanes panes = SplitPanesFor({own.leftRight, place}, design, dpi);
      const RECT tree = DesignRect(ArchiveTree, dpi), list = DesignRect(ResultsList, dpi);
      const int treeHeight = (panes.archive.bottom - panes.archive.top) - (ScaleToDpi(383, dpi) - (tree.bottom - tree.top));
      const int listHeight = (panes.search.bottom - panes.search.top) - (ScaleToDpi(181, dpi) - (list.bottom - list.top));
      EXPECT_GE(treeHeight, ScaleToDpi(72, dpi)) << place;
      EXPECT_GE(listHeight, list.bottom - list.top) << place;
    }
    const SIZE larger = {design.cx + 200, design.cy + 50};
    EXPECT_EQ(SplitLimits(SplitBar::LeftRight, larger, dpi).high, across.high + 200);
    EXPECT_EQ(SplitLimits(SplitBar::TreeResults, larger, dpi).high, down.high + 50);
    EXPECT_EQ(SplitLimits(SplitBar::TreeResults, larger, dpi).low, down.low);
  }
}

// What Quillbox.ini keeps: 0 for a bar at the layout's own place (an old file, without the
// keys, reads as 0), 96-DPI pixels otherwise, read back to the same place at any scale, and
// garbled values kept within the limits.
TEST(SplitLayout, KeptPlacesComeBackAndGarbledOnesStayWithinTheLimits) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const SIZE client = {DesignClient(dpi).cx + 300, DesignClient(dpi).cy + 100};
    const SplitPlaces own = LayoutPlaces(client, dpi);
    EXPECT_EQ(KeptSplitSetting(SplitBar::LeftRight, own.leftRight, client, dpi), 0);
    EXPECT_EQ(KeptSplitSetting(SplitBar::TreeResults, own.treeResults, client, dpi), 0);
    EXPECT_EQ(SplitPlaceFromKept(SplitBar::LeftRight, 0, client, dpi), own.leftRight);
    EXPECT_EQ(SplitPlaceFromKept(SplitBar::TreeResults, 0, client, dpi), own.treeResults);
    for (SplitBar bar : {SplitBar::LeftRight, SplitBar::TreeResults}) {
      const SplitRange limits = SplitLimits(bar, client, dpi);
      const int moved = (limits.low + limits.high) / 2 + 1;
      const int kept = KeptSplitSetting(bar, moved, client, dpi);
      EXPECT_GT(kept, 0);
      EXPECT_NEAR(SplitPlaceFromKept(bar, kept, client, dpi), moved, 1.0);
      for (int garbled : {-5, 1, 99999, INT_MIN, INT_MAX}) {
        const int place = SplitPlaceFromKept(bar, garbled, client, dpi);
        EXPECT_TRUE(place >= limits.low && place <= limits.high) << garbled << " gave " << place;
      }
    }
  }
}

namespace {

class SplitterWindowTest : public MainWindowTest {
 protected:
  MainWindow& Window() { return *main_window::Current(); }
  HWND Upright() { return Window().leftRightSplitter.Handle(); }
  HWND Lying() { return Window().treeResultsSplitter.Handle(); }
  static std::map<int, RECT> Rects() {
    std::map<int, RECT> rects;
    for (const ExpectedControl& c : ExpectedMainWindowControls()) rects[c.number] = e2e::RectInParent(MainControl(c.number));
    return rects;
  }
  // How each control's edges moved since `before`: left, top, right, bottom.
  static std::map<int, RECT> Moves(const std::map<int, RECT>& before) {
    std::map<int, RECT> moves;
    for (const auto& [number, was] : Rects()) {
      const RECT& then = before.at(number);
      RECT d = {was.left - then.left, was.top - then.top, was.right - then.right, was.bottom - then.bottom};
      if (d.left || d.top || d.right || d.bottom) moves[number] = d;
    }
    return moves;
  }
  static void GrowBy(int dw, int dh) {
    RECT r = OuterRect();
    SetWindowPos(main_window::Handle, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
  }
};

}  // namespace

// For comparing maps of rectangles; found from std's comparisons only in the global namespace.
bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

TEST_F(SplitterWindowTest, BarsLieAboveThePanelsWithTheirNumbersAndTheResizeCursor) {
  Build();
  ASSERT_TRUE(Upright() && Lying());
  EXPECT_EQ(GetDlgCtrlID(Upright()), LeftRightSplitter);
  EXPECT_EQ(GetDlgCtrlID(Lying()), TreeResultsSplitter);
  for (HWND bar : {Upright(), Lying()}) {
    // The middle of the bar, where it overlaps a panel's edge, is the bar's to the mouse.
    const RECT r = e2e::RectInParent(bar);
    const POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(ChildWindowFromPointEx(main_window::Handle, middle, CWP_SKIPINVISIBLE), bar);
    SendMessageW(bar, WM_SETCURSOR, reinterpret_cast<WPARAM>(bar), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, bar == Upright() ? IDC_SIZEWE : IDC_SIZENS));
  }
}

// Dragging the lying bar up gives the tree's rows to the results list, live, and no further
// than the tree keeps its few rows; dragged down it stops where the list has its own again.
TEST_F(SplitterWindowTest, TheLyingBarSharesTheHeightBetweenTreeAndResults) {
  Build();
  const std::map<int, RECT> before = Rects();
  DragSplitter(Lying(), 0, -100);
  const std::map<int, RECT> expected = {
      {ArchivePanel, {0, 0, 0, -100}},       {ArchiveTree, {0, 0, 0, -100}},       {ArchiveFrame, {0, 0, 0, -100}},
      {ExpandTreeButton, {0, -100, 0, -100}}, {CollapseTreeButton, {0, -100, 0, -100}},
      {SearchPanel, {0, -100, 0, 0}},         {ResultsList, {0, 0, 0, 100}},        {SearchFrame, {0, 0, 0, 100}}};
  EXPECT_EQ(Moves(before), expected);
  EXPECT_EQ(e2e::RectInParent(Lying()).top, 382 - 100);

  DragSplitter(Lying(), 0, -1000);
  EXPECT_EQ(e2e::RectInParent(Lying()).top, 382 - 240);
  DragSplitter(Lying(), 0, 1000);
  EXPECT_EQ(e2e::RectInParent(Lying()).top, 382);
  EXPECT_TRUE(Moves(before).empty());
}

// With a wider window the upright bar widens the left half: its lists, fields and frames
// stretch, its right-hand buttons keep to its edge, the code panel gives the room. Narrowed
// again, the window takes the room back from the left half.
TEST_F(SplitterWindowTest, TheUprightBarSharesTheWidthAndANarrowerWindowTakesItBack) {
  Build();
  const std::map<int, RECT> atStart = Rects();
  DragSplitter(Upright(), 50, 0);
  EXPECT_TRUE(Moves(atStart).empty()) << "no room to give in the design's width";

  GrowBy(200, 0);
  const std::map<int, RECT> before = Rects();
  DragSplitter(Upright(), 150, 0);
  const RECT stretch = {0, 0, 150, 0}, follow = {150, 0, 150, 0};
  std::map<int, RECT> expected = {{CodePanel, {150, 0, 0, 0}}};
  for (int n : {ArchivePanel, ArchiveTree, ArchiveFrame, ArchivePathField, SearchPanel, ResultsList, SearchFrame,
                SearchTextField})
    expected[n] = stretch;
  for (int n : {FavoritesButton, BrowseButton, CollapseTreeButton, SearchProgressBar, SearchButton, FindNextButton,
                PreviousFileButton, NextFileButton})
    expected[n] = follow;
  // The code panel's controls keep to its edges, its right-hand ones where they were on the screen.
  for (int n : {CodeFrame, CodeView}) expected[n] = {0, 0, -150, 0};
  for (int n : {SetupButton, CompileRunButton, OpenInIdeButton, AlwaysOnTopBox}) expected[n] = {-150, 0, -150, 0};
  EXPECT_EQ(Moves(before), expected);
  EXPECT_EQ(e2e::RectInParent(Lying()).right, e2e::RectInParent(Upright()).left);

  // Past the code panel's own width it does not go.
  DragSplitter(Upright(), 500, 0);
  EXPECT_EQ(Moves(before).at(CodePanel).left, 200);
  GrowBy(-200, 0);
  EXPECT_TRUE(Moves(atStart).empty()) << "back to the design";
}

// A growing window then moves the panels as ever, from the bars' new places.
TEST_F(SplitterWindowTest, ResizingAfterADragKeepsTheDraggedShares) {
  Build();
  GrowBy(200, 0);
  DragSplitter(Upright(), 120, 0);
  DragSplitter(Lying(), 0, -60);
  const std::map<int, RECT> before = Rects();
  GrowBy(40, 30);
  const std::map<int, RECT> moves = Moves(before);
  EXPECT_EQ(moves.at(CodePanel), (RECT{0, 0, 40, 30}));
  EXPECT_EQ(moves.at(ArchivePanel), (RECT{0, 0, 0, 30}));
  EXPECT_EQ(moves.at(SearchPanel), (RECT{0, 30, 0, 30}));
  EXPECT_EQ(moves.count(ResultsList), 0u);
  EXPECT_EQ(e2e::RectInParent(Lying()).top, 382 - 60 + 30);
  EXPECT_EQ(e2e::RectInParent(Upright()).left, 252 + 120);
}

// Closed, the places go to Quillbox.ini; built again from it, the window has them back. An
// old file without the keys gives the design's layout (every other test of the window).
TEST_F(SplitterWindowTest, PlacesAreKeptAtCloseAndComeBackAtStart) {
  Settings.LastWindowW = MainWindowDesignWidth + 200;
  Build();
  DragSplitter(Upright(), 150, 0);
  DragSplitter(Lying(), 0, -100);
  const std::map<int, RECT> dragged = Rects();
  SendMessageA(main_window::Handle, WM_CLOSE, 0, 0);
  ASSERT_EQ(main_window::Handle, nullptr);
  EXPECT_EQ(Settings.Window_SplitLeftRight, 252 + 150);
  EXPECT_EQ(Settings.Window_SplitTreeResults, 382 - 100);
  const std::string ini = FormatSettingsText(Settings, Favorites);
  EXPECT_NE(ini.find("Window_SplitLeftRight = 402"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Window_SplitTreeResults = 282"), std::string::npos);

  Build();
  EXPECT_TRUE(Moves(dragged).empty());
  // Dragged back to the layout's own places, the keys say so with 0.
  DragSplitter(Upright(), -150, 0);
  DragSplitter(Lying(), 0, 100);
  SendMessageA(main_window::Handle, WM_CLOSE, 0, 0);
  EXPECT_EQ(Settings.Window_SplitLeftRight, 0);
  EXPECT_EQ(Settings.Window_SplitTreeResults, 0);
}
