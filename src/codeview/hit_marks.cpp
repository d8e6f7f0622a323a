#include "codeview/hit_marks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

// How far apart two colours look: a distance in RGB weighted by how the eye sees the channels
// (the "redmean" approximation), 0 to about 765.
int ColorDistance(COLORREF a, COLORREF b) {
  const long r = static_cast<long>(GetRValue(a)) - GetRValue(b);
  const long g = static_cast<long>(GetGValue(a)) - GetGValue(b);
  const long bl = static_cast<long>(GetBValue(a)) - GetBValue(b);
  const long redMean = (static_cast<long>(GetRValue(a)) + GetRValue(b)) / 2;
  const long square = (((512 + redMean) * r * r) >> 8) + 4 * g * g + (((767 - redMean) * bl * bl) >> 8);
  return static_cast<int>(std::lround(std::sqrt(static_cast<double>(square))));
}

// A colour differs enough from another when a box of it under text is seen at a glance.
constexpr int DistinctDistance = 250;

bool InText(const HitRange& hit, long length) {
  return hit.Length > 0 && length >= 0 && hit.Length <= static_cast<size_t>(length) &&
         hit.Offset <= static_cast<size_t>(length) - hit.Length;
}

bool IsHitInText(const std::vector<HitRange>& hits, int k, long length) {
  return k >= 0 && k < static_cast<int>(hits.size()) && InText(hits[k], length);
}

void ClearIndicator(const CodeViewControl& view, int indicator) {
  view.SetIndicatorCurrent(indicator);
  view.IndicatorClearRange(0, view.Length());
}

// Of a few strong colours, the first that stands apart from every colour of `avoid`, else the
// one that stands furthest from the nearest of them.
COLORREF FirstDistinctColor(std::initializer_list<COLORREF> avoid) {
  static const COLORREF candidates[] = {RGB(255, 160, 0), RGB(0, 200, 255), RGB(40, 200, 40), RGB(230, 50, 220)};
  COLORREF best = candidates[0];
  int bestDistance = -1;
  for (COLORREF c : candidates) {
    int distance = INT_MAX;
    for (COLORREF other : avoid) distance = std::min(distance, ColorDistance(c, other));
    if (distance >= DistinctDistance) return c;
    if (distance > bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

COLORREF HitMarkColor(COLORREF background, COLORREF selection) { return FirstDistinctColor({background, selection}); }

COLORREF CurrentHitColor(COLORREF background, COLORREF selection) {
  return FirstDistinctColor({background, selection, HitMarkColor(background, selection)});
}

void ConfigureHitMarks(const CodeViewControl& view, COLORREF background, COLORREF selection) {
  background &= 0xFFFFFF;
  selection &= 0xFFFFFF;
  const COLORREF color = HitMarkColor(background, selection);
  view.IndicSetStyle(HitIndicator, INDIC_ROUNDBOX);
  view.IndicSetFore(HitIndicator, color);
  view.IndicSetAlpha(HitIndicator, HitFillAlpha);
  view.IndicSetUnder(HitIndicator, true);  // the text stays crisp over the box
  // Under the text as well, but drawn after the hit's box and over the selection's background,
  // which hides most of the box of the hit that is selected.
  view.IndicSetStyle(CurrentHitIndicator, INDIC_ROUNDBOX);
  view.IndicSetFore(CurrentHitIndicator, CurrentHitColor(background, selection));
  view.IndicSetAlpha(CurrentHitIndicator, CurrentHitFillAlpha);
  view.IndicSetUnder(CurrentHitIndicator, true);
  view.MarkerDefine(HitMarker, SC_MARK_FULLRECT);
  view.MarkerSetFore(HitMarker, color);
  view.MarkerSetBack(HitMarker, color);
  view.SetMarginMaskN(1, 1u << HitMarker);
}

void ClearHitMarks(const CodeViewControl& view) {
  ClearIndicator(view, HitIndicator);
  ClearIndicator(view, CurrentHitIndicator);
  view.MarkerDeleteAll(HitMarker);
}

int MarkHits(const CodeViewControl& view, const std::vector<HitRange>& hits) {
  ClearHitMarks(view);
  const long length = view.Length();
  view.SetIndicatorCurrent(HitIndicator);
  int marked = 0;
  for (const HitRange& hit : hits) {
    // The component ignores a range that runs past the end; Quillbox leaves it out itself.
    if (!InText(hit, length)) continue;
    // Equal values next to each other make one range: alternating ones keep two hits two boxes.
    view.SetIndicatorValue(1 + marked % 2);
    const long start = static_cast<long>(hit.Offset);
    view.IndicatorFillRange(start, static_cast<long>(hit.Length));
    const long line = view.LineFromPosition(start);
    if (!(view.MarkerGet(line) & (1u << HitMarker))) view.MarkerAdd(line, HitMarker);
    ++marked;
  }
  return marked;
}

void SelectAndReveal(const CodeViewControl& view, long start, long end) {
  // The start first, then the end (the caret), each scrolled into view with the room the
  // caret policy keeps around it: a hit is shown whole with some of its lines and columns.
  view.GotoPos(start);
  view.SetSelectionEnd(end);
  view.ScrollCaret();
}

bool SelectHit(const CodeViewControl& view, const std::vector<HitRange>& hits, int k) {
  if (!IsHitInText(hits, k, view.Length())) return false;
  const long start = static_cast<long>(hits[k].Offset);
  SelectAndReveal(view, start, start + static_cast<long>(hits[k].Length));
  return true;
}

void MarkCurrentHit(const CodeViewControl& view, const std::vector<HitRange>& hits, int k) {
  ClearIndicator(view, CurrentHitIndicator);
  if (!IsHitInText(hits, k, view.Length())) return;
  view.SetIndicatorValue(1);
  view.IndicatorFillRange(static_cast<long>(hits[k].Offset), static_cast<long>(hits[k].Length));
}
