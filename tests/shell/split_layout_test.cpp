// MainWindow's splitters as plain functions: where the bars may go, what they leave to the
// panels, and the places Quillbox.ini keeps.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "platform/dpi.h"
#include "shell/main_window.h"
#include "shell/split_layout.h"
#include "support/expected_controls.h"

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
