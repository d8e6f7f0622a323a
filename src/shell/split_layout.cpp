#include "shell/split_layout.h"

#include "platform/dpi.h"
#include "platform/splitter.h"  // SplitPlaceFromSetting, SplitSettingFromPlace
#include "shell/main_window.h"

namespace {

// The design's edges (96 DPI): the left half ends where the code panel begins; the archive
// panel ends a pixel above the search panel; the search and code panels end above the status bar.
constexpr int LeftHalfRight = 256;
constexpr int ArchiveBottom = 383;
constexpr int SearchTop = 384;
constexpr int SearchBottom = 565;
constexpr int CodeBottom = 564;
// The frames inside the panels: each bar fills the gap between the frames on either side of it,
// so that it never covers a frame's line or title.
constexpr int ArchiveFrameRight = 2 + 250;  // in the archive panel, which begins at the window's left
constexpr int CodeFrameLeft = 2;            // in the code panel
constexpr int ArchiveFrameBottom = 3 + 379;  // in the archive panel, which begins at the window's top
constexpr int SearchFrameTop = 1;            // in the search panel
constexpr int LeftRightPlace = ArchiveFrameRight;
constexpr int TreeResultsPlace = ArchiveFrameBottom;
// How far the lying bar may go from its design place: up until the tree keeps 73 of its 313
// pixels (four rows); down only as far as the window is taller than the design, since the
// results list's 84 pixels hold no more than its header, two rows and a scroll bar.
constexpr int TreeShrink = 240;
constexpr int ResultsShrink = 0;

int S(int length, int dpi) { return ScaleToDpi(length, dpi); }

}  // namespace

int SplitThickness(SplitBar bar, int dpi) {
  if (bar == SplitBar::LeftRight) return S(LeftHalfRight, dpi) + S(CodeFrameLeft, dpi) - S(ArchiveFrameRight, dpi);
  return S(SearchTop, dpi) + S(SearchFrameTop, dpi) - S(ArchiveFrameBottom, dpi);
}

int LayoutSplitPlace(SplitBar bar, SIZE client, int dpi) {
  if (bar == SplitBar::LeftRight) return S(LeftRightPlace, dpi);
  return client.cy - (S(MainWindowDesignHeight, dpi) - S(TreeResultsPlace, dpi));
}

SplitRange SplitLimits(SplitBar bar, SIZE client, int dpi) {
  if (bar == SplitBar::LeftRight)
    return {S(LeftRightPlace, dpi),
            static_cast<int>(client.cx) - (S(MainWindowDesignWidth, dpi) - S(LeftRightPlace, dpi))};
  return {S(TreeResultsPlace - TreeShrink, dpi),
          static_cast<int>(client.cy) - (S(MainWindowDesignHeight, dpi) - S(TreeResultsPlace + ResultsShrink, dpi))};
}

SplitPanes SplitPanesFor(SplitPlaces places, SIZE client, int dpi) {
  const int width = static_cast<int>(client.cx), height = static_cast<int>(client.cy);
  const int designHeight = S(MainWindowDesignHeight, dpi);
  const int leftHalfRight = places.leftRight + S(LeftHalfRight, dpi) - S(LeftRightPlace, dpi);
  const int archiveBottom = places.treeResults + S(ArchiveBottom, dpi) - S(TreeResultsPlace, dpi);
  const int searchTop = places.treeResults + S(SearchTop, dpi) - S(TreeResultsPlace, dpi);
  const int searchBottom = height - (designHeight - S(SearchBottom, dpi));
  const int codeBottom = height - (designHeight - S(CodeBottom, dpi));
  SplitPanes panes;
  panes.archive = {0, 0, leftHalfRight, archiveBottom};
  panes.search = {0, searchTop, leftHalfRight, searchBottom};
  panes.code = {leftHalfRight, 0, width, codeBottom};
  panes.leftRight = {places.leftRight, 0, places.leftRight + SplitThickness(SplitBar::LeftRight, dpi), codeBottom};
  panes.treeResults = {0, places.treeResults, places.leftRight,
                       places.treeResults + SplitThickness(SplitBar::TreeResults, dpi)};
  return panes;
}

int KeptSplitSetting(SplitBar bar, int place, SIZE client, int dpi) {
  return place == LayoutSplitPlace(bar, client, dpi) ? 0 : SplitSettingFromPlace(place, dpi);
}

int SplitPlaceFromKept(SplitBar bar, int setting, SIZE client, int dpi) {
  const SplitRange limits = SplitLimits(bar, client, dpi);
  return SplitPlaceFromSetting(setting, dpi, LayoutSplitPlace(bar, client, dpi), limits.low, limits.high);
}
