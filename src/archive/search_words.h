// The words of a search and how they are found: in a template's file name or its whole text,
// letter case folded or not, anywhere or as whole words only; how often they occur and where
// the first of them is. Search texts are UTF-8, as typed into the search field.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "archive/byte_search.h"

// The text with blanks trimmed at both ends and runs of them made single.
std::string NormalizeSearchText(const std::string& text);
// The pieces of a search text between single blanks (one more than there are blanks).
std::vector<std::string> SplitSearchWords(const std::string& searchText);

// How many characters a search text needs before it is searched: names are filtered from the
// first one; the whole text needs 3, or 2 when the text holds a CJK ideograph, kana or hangul
// (scripts whose words are that short).
constexpr size_t WholeTextMinLength = 3;
size_t SearchLengthNeeded(const std::string& searchText, bool namesOnly);
// Whether the UTF-8 text holds a character of those scripts.
bool HasShortWordScript(const std::string& utf8);

// A search text's words in every form an entry is compared with, prepared once per search.
struct SearchWords {
  bool caseSensitive = false;
  // A word then counts only where the characters on both sides of it are not letters, digits or
  // '_' (any byte from 0x80 on counts as part of a letter). A side where the word's own first or
  // last character is none of those needs no such boundary: "#PB_Any" is found in "x=#PB_Any".
  bool wholeWords = false;
  std::vector<std::string> names;   // ComparableName of each, folded unless case sensitive
  std::vector<SearchPattern> utf8;  // each as UTF-8 (marked templates)
  std::vector<SearchPattern> ansi;  // each in the ANSI code page (other templates)
};
SearchWords PrepareSearchWords(const std::string& searchText, bool caseSensitive, bool wholeWords = false);
// A word as a template in code page CP_UTF8 or CP_ACP holds it. Unless case sensitive, each
// character stands for every character the system's Unicode case mapping gives the same small
// letter (ü for Ü, ё for Ё, σ for Σ), as the names search folds them, except that the letters
// A-Z match only a-z (so ASCII words keep the plain byte search). A character the code page
// cannot hold in any of its forms makes the word one that is never found.
SearchPattern PatternOfWord(const std::string& word, bool caseSensitive, UINT codePage);

// Whether a byte belongs to a word for the whole-words rule: A-Z, a-z, 0-9, '_', 0x80 and above.
bool IsWordByte(unsigned char byte);

// One hit in a text: its first byte and its number of bytes.
struct HitRange {
  size_t Offset = 0;
  size_t Length = 0;
  bool operator==(const HitRange& other) const { return Offset == other.Offset && Length == other.Length; }
};

// The hits of the words in a template's bytes (all of them, the UTF-8 mark included, as the code
// view holds them): after a UTF-8 byte-order mark the words are looked for in UTF-8, else in the
// ANSI code page (a word that code page cannot hold is not there), letter case folded as
// PatternOfWord does. A hit is one occurrence of one word; the occurrences of one word do not
// overlap ("aaa" is in "aaaaa" once), those of different words may. The number of hits, summed
// over the words, or 0 when any word is missing (an empty word is never found). When ranges is
// given it receives every hit, ordered by offset (for one offset, by word); firstHit, when given,
// receives the offset of the first hit.
size_t FindHits(const char* data, size_t length, const SearchWords& words, std::vector<HitRange>* ranges = nullptr,
                size_t* firstHit = nullptr);
// Whether every word occurs in the template's bytes (FindHits > 0, but stops at each word's
// first hit).
bool TextHasEveryWord(const char* data, size_t length, const SearchWords& words);

// The line a byte lies on: its 1-based number and its text, without the line end and the blanks
// and tabs it begins with, in UTF-8 (a template without the UTF-8 mark is decoded from the ANSI
// code page). Lines end at LF, CR LF or a lone CR, as the code view counts them.
struct TextLine {
  int Number = 0;
  std::string Text;
};
TextLine LineAt(const char* data, size_t length, size_t offset);

// The hits of the words in an entry's file name (the text after its last '\' or '/'), compared
// as Unicode text in composed form, letter case folded by the system's mapping unless case
// sensitive; counted as FindHits counts them: 0 when any word is missing.
size_t NameHits(const std::string& entryName, const SearchWords& words);
bool NameHasEveryWord(const std::string& entryName, const SearchWords& words);
