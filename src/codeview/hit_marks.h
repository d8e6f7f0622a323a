// The hits of a search in the shown template: every one marked in the text with a rounded box,
// every line that has one marked in the margin, and one of them selected and scrolled to.
#pragma once
#include <windows.h>

#include <vector>

#include "archive/search_words.h"  // HitRange: a range of the shown text's bytes
#include "platform/code_view_control.h"


// The indicator (the first of those the component leaves to the container) and the marker
// (one of those it leaves free of meaning, 0-24) that show hits, and the indicator that shows
// the current hit (the one F3 went to) over its own box.
constexpr int HitIndicator = INDIC_CONTAINER;
constexpr int CurrentHitIndicator = INDIC_CONTAINER + 1;
constexpr int HitMarker = 20;
// How much of the hit colour covers the text's background (0-255); the current hit's colour
// covers the selection nearly whole, so that it does not look like one more selected word.
constexpr int HitFillAlpha = 100;
constexpr int CurrentHitFillAlpha = 190;

// The hit colour for a view of this background and selection colour: of a few strong colours
// (amber first, then cyan, green and magenta), the first that stands apart from both, so that
// a hit reads on light and dark backgrounds, imported ones included, and never looks selected.
COLORREF HitMarkColor(COLORREF background, COLORREF selection);
// The current hit's colour: of the same few, the first that stands apart from the background,
// the selection and the hit colour.
COLORREF CurrentHitColor(COLORREF background, COLORREF selection);
// Defines how the view shows hits in those colours: the indicator as a translucent rounded box
// under the text, the marker as a filled symbol margin (margin 1, which then shows only it),
// the current hit as a denser rounded box in its own colour, over the hit's.
void ConfigureHitMarks(const CodeViewControl& view, COLORREF background, COLORREF selection);
// Marks the hits that lie inside the view's text, after clearing the old marks; adjacent hits
// stay two boxes. Returns how many were marked.
int MarkHits(const CodeViewControl& view, const std::vector<HitRange>& hits);
// Takes every hit mark away, the current hit's too. A new text takes the boxes itself, but the
// component keeps the markers of replaced lines (moved to the last line), so a new text needs
// this too.
void ClearHitMarks(const CodeViewControl& view);
// Selects [start, end) as a found text is selected: the caret at its end, scrolled into view
// with the room the caret policy keeps around it (a few lines and columns).
void SelectAndReveal(const CodeViewControl& view, long start, long end);
// Selects hit k (0 for the first) with SelectAndReveal; false when there is no such hit in the text.
bool SelectHit(const CodeViewControl& view, const std::vector<HitRange>& hits, int k);
// Moves the current hit's mark to hit k (none when there is no such hit in the text).
void MarkCurrentHit(const CodeViewControl& view, const std::vector<HitRange>& hits, int k);
