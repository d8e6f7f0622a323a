// The hits of the last search in the shown result: marked in the code view, counted in the
// status bar, and walked with F3 and Shift+F3 from hit to hit and result to result.
#pragma once
#include <string>
#include <vector>

#include "archive/search_words.h"
#include "codeview/hit_navigation.h"
#include "platform/code_view_control.h"
#include "shell/results_list.h"

// The words of the search whose results the list shows, with its letter-case and whole-words
// rules; a new search's results begin a walk, a search without results ends it.
void BeginHitWalk(const std::string& searchText, bool caseSensitive, bool wholeWords);
void EndHitWalk();
// The words results are marked with; nullptr while no walk is on.
const SearchWords* HitWalkWords();

// The hits of the words in the view's text (the bytes the view holds; a UTF-8 view's text is
// taken as marked UTF-8, any other as the ANSI code page, as its template was).
std::vector<HitRange> HitsInView(const CodeViewControl& view, const SearchWords& words);

// Shows result `row` of the context's list (selected, scrolled to) with its hits marked, and
// selects its hit `hit` (LastHit for the last one; the first when it has none such), saying so
// in the status bar. Returns the position then shown.
HitPosition ShowResultHit(const ResultContext& context, int row, int hit);
// F3 (forward) or Shift+F3 while a walk is on: the next or previous hit, on to the next or
// previous result at a template's ends. False when no walk is on or the list has no rows.
bool StepThroughHits(const ResultContext& context, bool forward);
// Where the walk is: the result shown and its selected hit ({-1, -1} when none).
HitPosition HitWalkPosition();
