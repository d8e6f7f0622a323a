// Searching the archive and finding text in CodeView.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "archive/search_words.h"
#include "codeview/codeview_state.h"  // SearchResults

// Search texts are UTF-8, as typed into SearchTextField; the words and their matchers are in
// archive/search_words.h.

// Fills SearchResults; returns their number (0 = nothing found or archive unreadable).
int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive, bool namesOnly);
// Selects the next occurrence in CodeView and scrolls it into view with some room around it;
// position, -1 when none, 0 for an empty text. The text is looked for in the view's own bytes:
// UTF-8, or the ANSI code page (which may lack it); letter case is folded by the component
// unless caseSensitive.
int FindInCodeView(const std::string& text, bool fromStart, bool caseSensitive);
