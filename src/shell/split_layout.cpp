#include "shell/split_layout.h"

#include "platform/dpi.h"
#include "platform/splitter.h"
#include "shell/main_window.h"

namespace {

// The design's edges (96 DPI): the left half ends where the code panel begins; the archive
// panel ends a pixel above the search panel; the search and code panels end above the status bar.
constexpr int LeftHalfRight = 256;
constexpr int ArchiveBottom = 383;
constexpr int SearchTop = 384;
constexpr int SearchBottom = 565;
constexpr int CodeBottom = 564;
// The bars in the design: in the gaps between the frames of the panels on either side.
constexpr int LeftRightPlace = LeftHalfRight - 3;
constexpr int TreeResultsPlace = ArchiveBottom - 1;
// How far the lying bar may go from its design place: up until the tree keeps 73 of its 313
// pixels, down until the results list keeps 44 of its 84 (a header and a row or two).
constexpr int TreeShrink = 240;
constexpr int ResultsShrink = 40;

int S(int length, int dpi) { return ScaleToDpi(length, dpi); }

}  // namespace

int LayoutSplitPlace(SplitBar bar, SIZE client, int dpi) {
  if (bar == SplitBar::LeftRight) return S(LeftRightPlace, dpi);
  return client.cy - (S(MainWindowDesignHeight, dpi) - S(TreeResultsPlace, dpi));
}

SplitRange SplitLimits(SplitBar bar, SIZE client, int dpi) {
  if (bar == SplitBar::LeftRight)
    return {S(LeftRightPlace, dpi), static_cast<int>(client.cx) - (S(MainWindowDesignWidth, dpi) - S(LeftRightPlace, dpi))};
  return {S(TreeResultsPlace - TreeShrink, dpi),
          static_cast<int>(client.cy) - (S(MainWindowDesignHeight, dpi) - S(TreeResultsPlace + ResultsShrink, dpi))};
}

SplitPanes SplitPanesFor(SplitPlaces places, SIZE client, int dpi) {
  const int width = static_cast<int>(client.cx), height = static_cast<int>(client.cy);
  const int designHeight = S(MainWindowDesignHeight, dpi), thickness = S(SplitterThickness, dpi);
  const int leftHalfRight = places.leftRight + S(LeftHalfRight, dpi) - S(LeftRightPlace, dpi);
  const int archiveBottom = places.treeResults + S(ArchiveBottom, dpi) - S(TreeResultsPlace, dpi);
  const int searchTop = places.treeResults + S(SearchTop, dpi) - S(TreeResultsPlace, dpi);
  const int searchBottom = height - (designHeight - S(SearchBottom, dpi));
  const int codeBottom = height - (designHeight - S(CodeBottom, dpi));
  SplitPanes panes;
  panes.archive = {0, 0, leftHalfRight, archiveBottom};
  panes.search = {0, searchTop, leftHalfRight, searchBottom};
  panes.code = {leftHalfRight, 0, width, codeBottom};
  panes.leftRight = {places.leftRight, 0, places.leftRight + thickness, codeBottom};
  panes.treeResults = {0, places.treeResults, places.leftRight, places.treeResults + thickness};
  return panes;
}

int KeptSplitSetting(SplitBar bar, int place, SIZE client, int dpi) {
  return place == LayoutSplitPlace(bar, client, dpi) ? 0 : SplitSettingFromPlace(place, dpi);
}

int SplitPlaceFromKept(SplitBar bar, int setting, SIZE client, int dpi) {
  const SplitRange limits = SplitLimits(bar, client, dpi);
  return SplitPlaceFromSetting(setting, dpi, LayoutSplitPlace(bar, client, dpi), limits.low, limits.high);
}
