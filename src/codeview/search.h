// Searching the archive and finding text in CodeView.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "codeview/byte_search.h"
#include "codeview/codeview_state.h"  // SearchResults

// Search texts are UTF-8, as typed into SearchTextField.
std::string NormalizeSearchText(const std::string& text);
// Fills SearchResults; returns their number (0 = nothing found or archive unreadable).
int SearchArchive(const std::string& archivePath, const std::string& searchText, bool caseSensitive, bool namesOnly);
// Selects the next occurrence in CodeView; position, -1 when none, 0 for an empty text. The text
// is looked for in the view's own bytes: UTF-8, or the ANSI code page (which may lack it).
int FindInCodeView(const std::string& text, bool fromStart);

// The pieces of a search text between single blanks (one more than there are blanks).
std::vector<std::string> SplitSearchWords(const std::string& searchText);
// A search text's words in every form an entry is compared with, prepared once per search.
struct SearchWords {
  bool caseSensitive = false;
  std::vector<std::string> plain;   // as typed, UTF-8 (marked templates)
  std::vector<std::string> names;   // ComparableName of each, folded unless case sensitive
  std::vector<std::string> ansi;    // each in the ANSI code page, "" when it cannot be (other templates)
};
SearchWords PrepareSearchWords(const std::string& searchText, bool caseSensitive);
// Whether every word occurs in the entry's file name (the text after its last '\' or '/'),
// compared as Unicode text in composed form; letter case is folded by the system's mapping unless
// case sensitive.
bool NameHasEveryWord(const std::string& entryName, const SearchWords& words);
// Whether every word occurs in a template's bytes: after a UTF-8 byte-order mark in UTF-8, else
// in the ANSI code page (a word that code page cannot hold is not there). An empty word is never
// found.
bool TextHasEveryWord(const char* data, size_t length, const SearchWords& words);
