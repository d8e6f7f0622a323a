// Searching the archive and finding text in CodeView.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "codeview/byte_search.h"
#include "codeview/codeview_state.h"  // SearchResults

// Search texts are UTF-8, as typed into SearchTextField.
std::string NormalizeSearchText(const std::string& text);
// How far a search has come, as SearchArchive tells its caller: Opened once the archive is open,
// then Walking from 0 % with each rise of the percentage (at most every few milliseconds, just
// before waiting messages are handled), then Done at 100 %. An archive with no entries ends after
// Opened, one that cannot be opened tells nothing.
enum class SearchStage { Opened, Walking, Done };
using SearchProgressFunction = std::function<void(SearchStage stage, int percent)>;
// Fills SearchResults; returns their number (0 = nothing found or archive unreadable).
int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive, bool namesOnly,
                  const SearchProgressFunction& progress = nullptr);
// Selects the next occurrence in CodeView and scrolls it into view with some room around it;
// position, -1 when none, 0 for an empty text. The text is looked for in the view's own bytes:
// UTF-8, or the ANSI code page (which may lack it); letter case is folded by the component
// unless caseSensitive.
int FindInCodeView(const std::string& text, bool fromStart, bool caseSensitive);

// The pieces of a search text between single blanks (one more than there are blanks).
std::vector<std::string> SplitSearchWords(const std::string& searchText);
// A search text's words in every form an entry is compared with, prepared once per search.
struct SearchWords {
  bool caseSensitive = false;
  std::vector<std::string> names;   // ComparableName of each, folded unless case sensitive
  std::vector<SearchPattern> utf8;  // each as UTF-8 (marked templates)
  std::vector<SearchPattern> ansi;  // each in the ANSI code page (other templates)
};
SearchWords PrepareSearchWords(const std::string& searchText, bool caseSensitive);
// A word as a template in code page CP_UTF8 or CP_ACP holds it. Unless case sensitive, each
// character stands for every character the system's Unicode case mapping gives the same small
// letter (ü for Ü, ё for Ё, σ for Σ), as the names search folds them, except that the letters
// A-Z match only a-z (so ASCII words keep the plain byte search). A character the code page
// cannot hold in any of its forms makes the word one that is never found.
SearchPattern PatternOfWord(const std::string& word, bool caseSensitive, UINT codePage);
// Whether every word occurs in the entry's file name (the text after its last '\' or '/'),
// compared as Unicode text in composed form; letter case is folded by the system's mapping unless
// case sensitive.
bool NameHasEveryWord(const std::string& entryName, const SearchWords& words);
// Whether every word occurs in a template's bytes: after a UTF-8 byte-order mark in UTF-8, else
// in the ANSI code page (a word that code page cannot hold is not there), letter case folded as
// PatternOfWord does. An empty word is never found.
bool TextHasEveryWord(const char* data, size_t length, const SearchWords& words);
