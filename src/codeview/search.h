// Searching the archive and finding text in CodeView.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "codeview/byte_search.h"
#include "codeview/codeview_state.h"  // SearchResults

std::string NormalizeSearchText(const std::string& text);
// Fills SearchResults; returns their number (0 = nothing found or archive unreadable).
int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive, bool namesOnly);
// Selects the next occurrence in CodeView; position, -1 when none, 0 for an empty text.
int FindInCodeView(const std::string& text, bool fromStart);
std::string AnsiToUtf8(const std::string& text);

// The pieces of a search text between single blanks (one more than there are blanks).
std::vector<std::string> SplitSearchWords(const std::string& searchText);
// File-name comparison without regard to case: A-Z and the bytes 0xC0-0xDE get 0x20 added.
std::string FoldNameCase(std::string text);

// A search text's words in every form an entry is compared with, prepared once per search.
struct SearchWords {
  bool caseSensitive = false;
  std::vector<std::string> plain;   // as typed, ANSI (whole text, and names when case sensitive)
  std::vector<std::string> folded;  // FoldNameCase of each (names, not case sensitive)
  std::vector<std::string> utf8;    // AnsiToUtf8 of each (text of templates marked as UTF-8)
};
SearchWords PrepareSearchWords(const std::string& searchText, bool caseSensitive);
// Whether every word occurs in the entry's file name (the text after its last '\' or '/').
bool NameHasEveryWord(const std::string& entryName, const SearchWords& words);
// Whether every word occurs in a template's bytes; a UTF-8 byte-order mark is skipped and
// the UTF-8 forms are searched after it. An empty word is never found.
bool TextHasEveryWord(const char* data, size_t length, const SearchWords& words);
