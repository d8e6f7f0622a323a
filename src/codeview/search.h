// Searching the archive and finding text in CodeView.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "archive/search_words.h"
#include "codeview/codeview_state.h"  // SearchResults
#include "platform/code_view_control.h"

// Search texts are UTF-8, as typed into SearchTextField; the words and their matchers are in
// archive/search_words.h.

// How far a search has come, as SearchArchive tells its caller: Opened once the archive is open,
// then Walking from 0 % with each rise of the percentage (at most every few milliseconds, just
// before waiting messages are handled), then Done at 100 %. An archive with no entries ends after
// Opened, one that cannot be opened tells nothing.
enum class SearchStage { Opened, Walking, Done };
using SearchProgressFunction = std::function<void(SearchStage stage, int percent)>;
// Fills SearchResults; returns their number (0 = nothing found or archive unreadable). With
// wholeWords a word counts only as a whole word (SearchWords::wholeWords).
int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive, bool namesOnly,
                  const SearchProgressFunction& progress = nullptr, bool wholeWords = false);
// Selects the next occurrence in the view and scrolls it into view with some room around it;
// position, -1 when none, 0 for an empty text. The text is looked for in the view's own bytes:
// UTF-8, or the ANSI code page (which may lack it); letter case is folded by the component
// unless caseSensitive.
int FindInCodeView(CodeViewControl view, const std::string& text, bool fromStart, bool caseSensitive);
