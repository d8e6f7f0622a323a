// F3 and Shift+F3 through the hits of a search, and the status bar's words on where the user is.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "codeview/hit_navigation.h"

namespace {

TEST(StepHit, OneStepFromEachPlace) {
  struct Case {
    HitPosition at;
    int hitCount, resultCount;
    bool forward;
    HitPosition expected;
  } cases[] = {
      // Inside a result's hits.
      {{2, 0}, 3, 5, true, {2, 1}},
      {{2, 2}, 3, 5, false, {2, 1}},
      // Past its ends: on to the next result's first hit, back to the previous one's last.
      {{2, 2}, 3, 5, true, {3, 0}},
      {{2, 0}, 3, 5, false, {1, LastHit}},
      // Round from the last result to the first and back.
      {{4, 2}, 3, 5, true, {0, 0}},
      {{0, 0}, 3, 5, false, {4, LastHit}},
      // One result: round its own hits.
      {{0, 2}, 3, 1, true, {0, 0}},
      {{0, 0}, 3, 1, false, {0, LastHit}},
      // A result without hits in its text, nothing selected: the step goes on.
      {{1, -1}, 0, 5, true, {2, 0}},
      {{1, -1}, 0, 5, false, {0, LastHit}},
      // A result with hits but none selected yet: its first, or the previous result's last.
      {{1, -1}, 4, 5, true, {1, 0}},
      {{1, -1}, 4, 5, false, {0, LastHit}},
      // A template that is not a result (picked in the tree) while there are results.
      {{-1, 1}, 2, 5, true, {0, 0}},
      {{-1, 0}, 2, 5, false, {4, LastHit}},
      // No results: round the shown template, or nothing at all without hits.
      {{-1, 3}, 4, 0, true, {-1, 0}},
      {{-1, 0}, 4, 0, false, {-1, 3}},
      {{-1, -1}, 4, 0, false, {-1, 3}},
      {{-1, -1}, 0, 0, true, {-1, -1}},
      // Stale places (a result or hit past the ends) lead back into the list.
      {{9, 1}, 2, 5, true, {0, 0}},
      {{9, 0}, 2, 5, false, {4, LastHit}},
      {{2, 7}, 3, 5, false, {1, LastHit}},
  };
  for (const Case& c : cases) {
    const HitPosition got = StepHit(c.at, c.hitCount, c.resultCount, c.forward);
    EXPECT_EQ(got, c.expected) << "from (" << c.at.result << ", " << c.at.hit << ") of " << c.hitCount << " hits, "
                               << c.resultCount << " results, " << (c.forward ? "F3" : "Shift+F3") << ": got ("
                               << got.result << ", " << got.hit << ")";
  }
}

TEST(StepHit, ResolveHitOnceTheHitsAreKnown) {
  const int cases[][3] = {{LastHit, 5, 4}, {LastHit, 0, -1}, {0, 5, 0}, {5, 5, -1}, {-1, 5, -1}, {0, 0, -1}};
  for (const auto& c : cases) EXPECT_EQ(ResolveHit(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

// Steps from the first hit of the first result as the main window would take them: each new
// result is shown and its hits counted, then the hit resolved. Every hit of every result comes
// once, in list order (or in reverse), then the walk is back where it began.
std::vector<std::pair<int, int>> Walk(const std::vector<int>& hitCounts, bool forward) {
  const int results = static_cast<int>(hitCounts.size());
  HitPosition at{0, ResolveHit(0, hitCounts[0])};
  std::vector<std::pair<int, int>> visited;
  int total = 0;
  for (int count : hitCounts) total += count > 0 ? count : 1;
  for (int step = 0; step < total; ++step) {
    at = StepHit(at, hitCounts[at.result], results, forward);
    at.hit = ResolveHit(at.hit, hitCounts[at.result]);
    visited.emplace_back(at.result, at.hit);
  }
  return visited;
}

TEST(StepHit, F3VisitsEveryHitOnceInListOrderAndShiftF3InReverse) {
  const std::vector<int> hitCounts = {2, 1, 0, 3};
  const std::vector<std::pair<int, int>> forward = {{0, 1}, {1, 0}, {2, -1}, {3, 0}, {3, 1}, {3, 2}, {0, 0}};
  EXPECT_EQ(Walk(hitCounts, true), forward);
  const std::vector<std::pair<int, int>> backward = {{3, 2}, {3, 1}, {3, 0}, {2, -1}, {1, 0}, {0, 1}, {0, 0}};
  EXPECT_EQ(Walk(hitCounts, false), backward);
}

TEST(HitStatusText, SaysWhereTheUserIs) {
  EXPECT_EQ(HitStatusText(2, 17, "Gadgets/Canvas.pb", 1, 41),
            "Hit 3 of 17 \xC2\xB7 'Gadgets/Canvas.pb' \xC2\xB7 result 2 of 41");
  EXPECT_EQ(HitStatusText(0, 4, "Canvas.pb", -1, 0), "Hit 1 of 4 \xC2\xB7 'Canvas.pb'");
  EXPECT_EQ(HitStatusText(-1, 0, "Names/Window.pb", 0, 3),
            "No hit in the text \xC2\xB7 'Names/Window.pb' \xC2\xB7 result 1 of 3");
}

}  // namespace
