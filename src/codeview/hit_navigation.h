// F3 and Shift+F3 through the hits of a search: from hit to hit in the shown template, on to
// the next or previous result of the results list at its ends, round from the last result to
// the first. No Win32 here.
#pragma once
#include <string>

// Where the user is: the row of the results list shown (-1 for a template that is not one,
// such as one picked in the tree) and the hit of its text selected (-1 for none).
struct HitPosition {
  int result;
  int hit;
  bool operator==(const HitPosition& other) const { return result == other.result && hit == other.hit; }
};

// A hit position's hit may be this until the template's hits are known: its last one.
constexpr int LastHit = -2;

// The position F3 (forward) or Shift+F3 goes to from `at`, where the shown template has
// hitCount hits and the results list resultCount rows. With no results the step goes round
// the shown template's hits. With results it leaves the template after its last hit for the
// first hit (0) of the next result, after the last result for the first, and backwards for the
// LastHit of the previous one. A template without hits in its text (a result of a names search,
// say) is shown like any other with nothing selected, and the next step goes on from it: each
// step shows at most one more template, and every result is reached.
HitPosition StepHit(HitPosition at, int hitCount, int resultCount, bool forward);
// The hit to select once the template's hitCount is known: LastHit becomes the last one, and a
// hit the template does not have none (-1).
int ResolveHit(int hit, int hitCount);
// The status bar's words on where the user is, for the 0-based hit and result:
// "Hit 3 of 17 · 'Gadgets/Canvas.pb' · result 2 of 41" (UTF-8); without a results list the
// result part is left out, and a template without hits says "No hit in the text".
std::string HitStatusText(int hit, int hitCount, const std::string& templatePath, int result, int resultCount);
