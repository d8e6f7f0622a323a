// MainWindow's splitters in the window itself: dragged by their bars, resized, closed and built
// again.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "main_window_fixture.h"
#include "settings/settings.h"
#include "shell/main_window.h"
#include "support/e2e_driver.h"
#include "shell/main_window_controls.h"
#include "support/expected_controls.h"
#include "support/window_lookup.h"
#include "support/splitter_drag.h"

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
