// Finding a word in a template's bytes. The C runtime's memchr and memcmp are byte loops under
// Wine and on Windows; this search compares 16 bytes at a time with SSE2 and falls back to a
// plain search on processors without it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One byte of a word as it is compared: a data byte d matches it when (d | ignored) == byte.
struct WordByte {
  unsigned char byte;
  unsigned char ignored;
};

// A word prepared for the search: each of its characters as the byte strings that count as that
// character (one for an exact search; its case forms otherwise, in the template's encoding).
// The forms of one character must be prefix-free, as UTF-8 and every ANSI code page encode
// characters. Where all forms of each character have one length, as for every letter of the
// Latin, Greek and Cyrillic scripts, the word is looked for through a byte filter that lets
// through every form and (where it cannot tell forms apart) little else.
class SearchPattern {
 public:
  SearchPattern() = default;
  // The word's bytes; with ignoreCase the letters A-Z equal a-z, every other byte must be equal.
  SearchPattern(const std::string& word, bool ignoreCase);
  // A character with no forms (one the template's encoding cannot hold) is never found.
  explicit SearchPattern(std::vector<std::vector<std::string>> characters);

  bool Empty() const { return characters_.empty(); }
  bool FixedLength() const { return fixedLength_; }
  const std::vector<std::vector<std::string>>& Characters() const { return characters_; }
  // The filter, one entry per byte of the word (only when FixedLength()).
  const std::vector<WordByte>& Filter() const { return filter_; }
  // Whether the whole word matches at `at` (FixedLength(): the filter matched there already).
  bool MatchesAt(const unsigned char* at, size_t available) const { return MatchLength(at, available) != 0; }
  // The number of bytes the word takes where it matches at `at` (its forms may differ in
  // length), 0 where it does not match.
  size_t MatchLength(const unsigned char* at, size_t available) const;

 private:
  std::vector<std::vector<std::string>> characters_;
  std::vector<WordByte> filter_;
  bool fixedLength_ = false;
  bool filterExact_ = false;  // a filter match is a match
};

// 1-based position of the first match in the length bytes at data, 0 when there is none (also
// for an empty pattern). FindPattern runs the SSE2 search where the processor has SSE2.
int FindPattern(const char* data, size_t length, const SearchPattern& pattern);
int FindPatternPlain(const char* data, size_t length, const SearchPattern& pattern);
int FindPatternSse2(const char* data, size_t length, const SearchPattern& pattern);
bool ProcessorHasSse2();

// A word's bytes, exactly or with A-Z equal to a-z: the same for a length in the search's own
// terms, case sensitive and not.
int FindWord(const char* data, size_t length, const std::string& word, bool ignoreCase);
int FindBytes(const char* data, int length, const std::string& word);
int FindBytesNoCase(const char* data, int length, const std::string& word);
