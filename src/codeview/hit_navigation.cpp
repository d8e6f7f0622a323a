/*
 * Works out search positions by index arithmetic alone: StepHit picks the next result and hit,
 * ResolveHit turns a LastHit into a real index once that template's hits are counted, and
 * HitStatusText words the outcome. Nothing is stored here, so the caller carries the position from
 * step to step.
 */
#include "codeview/hit_navigation.h"

namespace {

const char* const Separator = " \xC2\xB7 ";  // a middle dot between blanks

}  // namespace

HitPosition StepHit(HitPosition at, int hitCount, int resultCount, bool forward) {
  const bool inTemplate = at.hit >= 0 && at.hit < hitCount;
  if (resultCount <= 0) {
    if (hitCount <= 0) return at;
    if (forward) return {at.result, inTemplate ? (at.hit + 1) % hitCount : 0};
    return {at.result, inTemplate && at.hit > 0 ? at.hit - 1 : hitCount - 1};
  }
  if (forward) {
    // With no hit selected, -1 + 1 gives 0: a template with hits starts at its first, one without
    // moves on to the next result.
    if (at.hit + 1 < hitCount) return {at.result, inTemplate ? at.hit + 1 : 0};
    const int next = at.result + 1 < resultCount && at.result >= -1 ? at.result + 1 : 0;
    return {next, 0};
  }
  if (inTemplate && at.hit > 0) return {at.result, at.hit - 1};
  // Row 0 and row -1 (not in the list) both wrap to the last row.
  const int previous = at.result > 0 && at.result < resultCount ? at.result - 1 : resultCount - 1;
  return {previous, LastHit};
}

int ResolveHit(int hit, int hitCount) {
  if (hitCount <= 0) return -1;
  if (hit == LastHit) return hitCount - 1;
  return hit >= 0 && hit < hitCount ? hit : -1;
}

std::string HitStatusText(int hit, int hitCount, const std::string& templatePath, int result, int resultCount) {
  std::string text = hitCount > 0 && hit >= 0 && hit < hitCount
                         ? "Hit " + std::to_string(hit + 1) + " of " + std::to_string(hitCount)
                         : std::string("No hit in the text");
  text += Separator + ("'" + templatePath + "'");
  if (resultCount > 0 && result >= 0 && result < resultCount)
    text += Separator + ("result " + std::to_string(result + 1) + " of " + std::to_string(resultCount));
  return text;
}
