// Fuzzy matching for the quick-open palette: a text matches when it holds the typed characters in
// order, anywhere, letter case folded as the names search folds it. Texts are ranked by where
// their characters fall: in the file name (after the last '\' or '/'), at word starts and in
// unbroken runs first. Template paths and a template's declaration names go through the same
// ranking.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What was typed, prepared once per keystroke: folded like the texts, blanks left out (they only
// separate the words a person thinks in), '\' taken as '/'.
class FuzzyQuery {
 public:
  explicit FuzzyQuery(const std::string& typed);
  bool Empty() const { return chars_.empty(); }
  const std::u32string& Chars() const { return chars_; }

 private:
  std::u32string chars_;
};

struct FuzzyMatch {
  size_t item = 0;  // the text's index in the list the index was made from
  int score = 0;    // higher is better; 0 for every text when the query is empty
};

enum class MatchOrder {
  BestFirst,  // by score; at equal score the shorter text, then the earlier one
  AsListed,   // in the order of the list (a template's declarations stay in file order)
};

// Byte range of a matched character in the text as given (a decomposed "e" + U+0301 is one
// character of three bytes).
struct TextRange {
  size_t start = 0;
  size_t length = 0;
  bool operator==(const TextRange& other) const { return start == other.start && length == other.length; }
};

// Texts folded once, when an archive or a template is opened, so that each keystroke only
// compares. Texts are UTF-8 ('\' or '/' as separators); bytes that are not UTF-8 match nothing.
class FuzzyIndex {
 public:
  FuzzyIndex() = default;
  explicit FuzzyIndex(const std::vector<std::string>& texts);
  size_t Size() const { return texts_.size(); }
  // Every text that holds the query's characters in order; every text, as listed, for an empty query.
  std::vector<FuzzyMatch> Rank(const FuzzyQuery& query, MatchOrder order = MatchOrder::BestFirst) const;

 private:
  struct Text {
    size_t first = 0;  // its characters in chars_ and starts_
    size_t length = 0;
    size_t nameStart = 0;  // its file name (without the extension), counted from first
    size_t nameEnd = 0;
  };
  std::vector<Text> texts_;
  std::u32string chars_;
  std::vector<uint8_t> starts_;  // 1 where a word starts
};

// The characters of text that the query's best match takes, in order, as byte ranges to show in
// bold; empty when text does not match (or the query is empty). The same match Rank scored.
std::vector<TextRange> MatchedRanges(const std::string& text, const FuzzyQuery& query);
