// MainWindow's splitters: the panels laid out from the bars' places, as a bar is dragged, as the
// window's size changes and at start and close.
#include "platform/anchoring.h"
#include "shell/main_window.h"

namespace {

// Each function below checks this first, so a call made before the window and both bars exist does
// nothing.
bool HasSplitters(const MainWindow& window) {
  return window.Handle() && window.leftRightSplitter.Handle() && window.treeResultsSplitter.Handle();
}

}  // namespace

void MainWindow::PlaceSplits(SplitPlaces places) {
  if (!HasSplitters(*this)) return;
  const SIZE client = Window(Handle()).ClientSize();
  const SplitPanes panes = SplitPanesFor(places, client, layoutDpi);
  // The bars first: each panel moved lays out the whole window, bars included, by their anchors.
  MoveAnchoredControl(leftRightSplitter.Handle(), panes.leftRight);
  MoveAnchoredControl(treeResultsSplitter.Handle(), panes.treeResults);
  MoveAnchoredControl(archivePanel.Handle(), panes.archive);
  MoveAnchoredControl(searchPanel.Handle(), panes.search);
  MoveAnchoredControl(codePanel.Handle(), panes.code);
  // The limits depend on the client size and the DPI, so they are worked out again with every
  // placing.
  const SplitRange across = SplitLimits(SplitBar::LeftRight, client, layoutDpi);
  const SplitRange down = SplitLimits(SplitBar::TreeResults, client, layoutDpi);
  leftRightSplitter.SetLimits(across.low, across.high);
  treeResultsSplitter.SetLimits(down.low, down.high);
}

// Takes both bars' present places, though only one is being dragged, because the panels are laid
// out from the pair.
void MainWindow::OnSplitterMoving() {
  if (HasSplitters(*this)) PlaceSplits({leftRightSplitter.Place(), treeResultsSplitter.Place()});
}

void MainWindow::KeepSplitsInLimits() {
  // A minimised window has an empty client area; limits taken from it would push the bars away
  // from the places the user chose.
  if (!HasSplitters(*this) || IsIconic(Handle())) return;
  const SIZE client = Window(Handle()).ClientSize();
  const SplitRange across = SplitLimits(SplitBar::LeftRight, client, layoutDpi);
  const SplitRange down = SplitLimits(SplitBar::TreeResults, client, layoutDpi);
  const SplitPlaces now = {leftRightSplitter.Place(), treeResultsSplitter.Place()};
  const SplitPlaces kept = {ClampSplitPlace(now.leftRight, across.low, across.high),
                            ClampSplitPlace(now.treeResults, down.low, down.high)};
  // The panels are moved only when a bar lies outside its range. With limits 100 to 400, a bar at
  // 450 goes to 400 through PlaceSplits, which sets the limits as well; one at 300 stays, and only
  // the limits are renewed below.
  if (kept.leftRight != now.leftRight || kept.treeResults != now.treeResults) {
    PlaceSplits(kept);
    return;
  }
  leftRightSplitter.SetLimits(across.low, across.high);
  treeResultsSplitter.SetLimits(down.low, down.high);
}

// Without splitters the result is 0 for both bars, which RestoreSplits' settings read as the
// layout's own places.
SplitPlaces MainWindow::KeptSplits(SIZE client) const {
  if (!HasSplitters(*this)) return {0, 0};
  return {KeptSplitSetting(SplitBar::LeftRight, leftRightSplitter.Place(), client, layoutDpi),
          KeptSplitSetting(SplitBar::TreeResults, treeResultsSplitter.Place(), client, layoutDpi)};
}

// The reverse of KeptSplits: the kept values are turned into places for the present client size
// and DPI before PlaceSplits lays out the panels.
void MainWindow::RestoreSplits(SplitPlaces kept) {
  if (!HasSplitters(*this)) return;
  const SIZE client = Window(Handle()).ClientSize();
  PlaceSplits({SplitPlaceFromKept(SplitBar::LeftRight, kept.leftRight, client, layoutDpi),
               SplitPlaceFromKept(SplitBar::TreeResults, kept.treeResults, client, layoutDpi)});
}
