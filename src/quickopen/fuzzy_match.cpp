#include "quickopen/fuzzy_match.h"

#include <algorithm>
#include <climits>

#include "platform/code_pages.h"
#include "platform/text.h"

namespace {

// What a matched character earns. A word start counts for more than a character that follows the
// one before it, so that "sp" finds "SpritePlayer" as readily as "Sprites", and twice as much for
// the first character typed, since people begin with the start of a word; skipping characters
// costs a little, more for the first one skipped. The extension earns nothing beyond the match:
// every template has one of the same two.
constexpr int CharScore = 16;
constexpr int WordStartBonus = 10;
constexpr int FirstWordStartBonus = 2 * WordStartBonus;
constexpr int NameBonus = 6;  // each character in the file name
constexpr int RunBonus = 8;   // each character right after the one matched before it
constexpr int GapOpen = 4;
constexpr int GapExtend = 1;
constexpr int NoMatch = INT_MIN / 2;

// A byte that is not part of UTF-8 stands for itself beyond Unicode, where no typed character lies.
constexpr char32_t StrayByte = 0x110000;

// The code point at text[i] and its length in bytes; a byte that does not begin well-formed
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included) is one StrayByte.
char32_t DecodeAt(const std::string& text, size_t i, size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  length = 1;
  if (lead < 0x80) return lead;
  size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (count == 0 || lead > 0xF4 || i + count > text.size()) return StrayByte + lead;
  char32_t cp = lead & (0x7F >> count);
  for (size_t k = 1; k < count; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return StrayByte + lead;
    cp = (cp << 6) | (next & 0x3F);
  }
  const char32_t least = count == 2 ? 0x80 : count == 3 ? 0x800 : 0x10000;
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return StrayByte + lead;
  length = count;
  return cp;
}

std::u32string Decoded(const std::string& text) {
  std::u32string chars;
  for (size_t i = 0, length = 0; i < text.size(); i += length) chars += DecodeAt(text, i, length);
  return chars;
}

// Marks that belong to the character before them and compose with it: accents (as macOS writes
// "é" as "e" + U+0301), the kana voicing marks, the vowels and finals of decomposed Hangul.
bool IsAttachedMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1160 && c <= 0x11FF) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0x3099 && c <= 0x309A) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Punctuation outside ASCII that names use between words: dashes and quotes, CJK and full-width
// punctuation (the full-width solidus among them, which is never a separator).
bool IsWideDelimiter(char32_t c) {
  return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
         (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

enum class Kind : uint8_t { Separator, Delimiter, Digit, Upper, Other };

bool IsWordStart(Kind kind, Kind before, bool first) {
  if (kind == Kind::Separator || kind == Kind::Delimiter) return false;
  if (first || before == Kind::Separator || before == Kind::Delimiter) return true;
  if (kind == Kind::Upper) return before == Kind::Other;
  return kind == Kind::Digit && before != Kind::Digit;
}

// A folded character's kind; changed when folding made it another (a capital letter, mostly).
Kind KindOf(char32_t folded, bool changed) {
  if (folded == U'/') return Kind::Separator;
  if (folded >= U'0' && folded <= U'9') return Kind::Digit;
  if (folded < 0x80 && !(folded >= U'a' && folded <= U'z')) return Kind::Delimiter;
  if (IsWideDelimiter(folded)) return Kind::Delimiter;
  return changed ? Kind::Upper : Kind::Other;
}

// One character as it stands in the text: its bytes, with the marks that follow it.
struct Cluster {
  TextRange bytes;
  char32_t first = 0;  // its first code point, StrayByte + the byte for a byte that is not UTF-8
  bool marked = false;
};

std::vector<Cluster> ClustersOf(const std::string& text) {
  std::vector<Cluster> clusters;
  size_t i = 0, length = 0;
  while (i < text.size()) {
    Cluster cluster;
    cluster.first = DecodeAt(text, i, length);
    cluster.bytes.start = i;
    i += length;
    while (cluster.first < StrayByte && i < text.size()) {
      const char32_t mark = DecodeAt(text, i, length);
      if (mark >= StrayByte || !IsAttachedMark(mark)) break;
      i += length;
      cluster.marked = true;
    }
    cluster.bytes.length = i - cluster.bytes.start;
    clusters.push_back(cluster);
  }
  return clusters;
}

// Appends the folded characters of text, with 1 in starts where a word starts and, when asked,
// the byte range each came from. ASCII is folded here. Other text goes to ComparableName whole:
// once, or twice when it holds marks (the composed form without folding tells capitals apart);
// each cluster then becomes one folded character. Only where that does not hold (stray bytes, a
// mark that composes with nothing) does each cluster go on its own.
class Folding {
 public:
  Folding(std::u32string& chars, std::vector<uint8_t>& starts, std::vector<TextRange>* origins)
      : chars_(chars), starts_(starts), origins_(origins), begin_(chars.size()) {}

  void Fold(const std::string& text) {
    if (!HasNonAsciiByte(text.data(), text.size())) {
      for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        Add(static_cast<unsigned char>(LowerAsciiChar(c)), c, {i, 1}, true);
      }
      return;
    }
    const std::vector<Cluster> clusters = ClustersOf(text);
    if (FoldWhole(text, clusters)) return;
    for (const Cluster& cluster : clusters) {
      if (cluster.first >= StrayByte) {
        Add(cluster.first, cluster.first, cluster.bytes, true);
        continue;
      }
      const std::string one = text.substr(cluster.bytes.start, cluster.bytes.length);
      const std::u32string folded = Decoded(ComparableName(one, true));
      const std::u32string composed = Decoded(ComparableName(one, false));
      const char32_t unfolded = folded == composed ? folded[0] : 0;  // 0: changed by folding
      for (size_t k = 0; k < folded.size(); ++k) Add(folded[k], unfolded, cluster.bytes, k == 0);
    }
  }

 private:
  bool FoldWhole(const std::string& text, const std::vector<Cluster>& clusters) {
    bool marked = false;
    for (const Cluster& cluster : clusters) {
      if (cluster.first >= StrayByte) return false;
      marked = marked || cluster.marked;
    }
    const std::u32string folded = Decoded(ComparableName(text, true));
    if (folded.size() != clusters.size()) return false;
    std::u32string composed;
    if (marked) {
      composed = Decoded(ComparableName(text, false));
      if (composed.size() != clusters.size()) return false;
    } else {
      for (const Cluster& cluster : clusters) composed += cluster.first;
    }
    for (size_t k = 0; k < clusters.size(); ++k) Add(folded[k], composed[k], clusters[k].bytes, true);
    return true;
  }

  // folded, from `unfolded` before folding; '\' is taken as '/'.
  void Add(char32_t folded, char32_t unfolded, TextRange origin, bool firstOfCluster) {
    if (folded == U'\\') folded = U'/';
    const Kind kind = KindOf(folded, folded != unfolded);
    const bool first = chars_.size() == begin_;
    chars_ += folded;
    starts_.push_back(firstOfCluster && IsWordStart(kind, before_, first) ? 1 : 0);
    if (origins_) origins_->push_back(origin);
    if (firstOfCluster) before_ = kind;
  }

  std::u32string& chars_;
  std::vector<uint8_t>& starts_;
  std::vector<TextRange>* origins_;
  const size_t begin_;
  Kind before_ = Kind::Separator;
};

// A text's folded characters as the aligner reads them: its file name lies in [nameStart,
// nameEnd), its extension from nameEnd on.
struct FoldedView {
  const char32_t* chars;
  const uint8_t* starts;
  size_t length;
  size_t nameStart;
  size_t nameEnd;
};

FoldedView ViewOf(const char32_t* chars, const uint8_t* starts, size_t length) {
  size_t nameStart = length;
  while (nameStart > 0 && chars[nameStart - 1] != U'/') --nameStart;
  size_t dot = length;
  while (dot > nameStart && chars[dot - 1] != U'.') --dot;
  return {chars, starts, length, nameStart, dot > nameStart ? dot - 1 : length};
}

int Earned(const FoldedView& text, size_t j, bool firstTyped) {
  if (j >= text.nameEnd) return CharScore;
  const int start = text.starts[j] ? (firstTyped ? FirstWordStartBonus : WordStartBonus) : 0;
  return CharScore + start + (j >= text.nameStart ? NameBonus : 0);
}

// The best score of the query's characters in order in text, NoMatch when they are not all there;
// with taken, the positions that score came from. table[i * n + j] holds the best score of the
// query's first i + 1 characters with the last of them at j.
int Align(const FoldedView& text, const std::u32string& query, std::vector<int>& table, std::vector<size_t>* taken) {
  const size_t n = text.length, m = query.size();
  if (m == 0) return NoMatch;
  size_t at = 0;  // most texts lack a character: a quick pass turns them away
  for (char32_t c : query) {
    while (at < n && text.chars[at] != c) ++at;
    if (at++ >= n) return NoMatch;
  }
  table.assign(m * n, NoMatch);
  for (size_t j = 0; j < n; ++j)
    if (text.chars[j] == query[0]) table[j] = Earned(text, j, true);
  for (size_t i = 1; i < m; ++i) {
    const int* before = &table[(i - 1) * n];
    int* row = &table[i * n];
    int gapped = NoMatch;  // the best before[k] + GapExtend * k for k <= j - 2
    for (size_t j = i; j < n; ++j) {
      if (j >= 2 && before[j - 2] > NoMatch) gapped = std::max(gapped, before[j - 2] + GapExtend * static_cast<int>(j - 2));
      if (text.chars[j] != query[i]) continue;
      int best = before[j - 1] > NoMatch ? before[j - 1] + RunBonus : NoMatch;
      if (gapped > NoMatch) best = std::max(best, gapped - GapOpen - GapExtend * static_cast<int>(j - 2));
      if (best > NoMatch) row[j] = best + Earned(text, j, false);
    }
  }
  const int* last = &table[(m - 1) * n];
  const size_t end = static_cast<size_t>(std::max_element(last, last + n) - last);
  if (last[end] <= NoMatch) return NoMatch;
  if (taken) {
    taken->assign(m, 0);
    size_t j = end;
    for (size_t i = m - 1;; --i) {
      (*taken)[i] = j;
      if (i == 0) break;
      const int* before = &table[(i - 1) * n];
      const int wanted = table[i * n + j] - Earned(text, j, false);
      if (before[j - 1] > NoMatch && before[j - 1] + RunBonus == wanted) {
        --j;
        continue;
      }
      size_t k = j - 2;  // the gap that gave the score: there is one, as the run did not
      while (k > 0 && (before[k] <= NoMatch || before[k] - GapOpen - GapExtend * static_cast<int>(j - 2 - k) != wanted))
        --k;
      j = k;
    }
  }
  return last[end];
}

std::u32string QueryChars(const std::string& typed) {
  std::string kept;
  for (char c : typed)
    if (c != ' ' && c != '\t') kept += c == '\\' ? '/' : c;
  return Decoded(ComparableName(kept, true));
}

}  // namespace

FuzzyQuery::FuzzyQuery(const std::string& typed) : chars_(QueryChars(typed)) {}

FuzzyIndex::FuzzyIndex(const std::vector<std::string>& texts) {
  texts_.reserve(texts.size());
  for (const std::string& text : texts) {
    Text entry;
    entry.first = chars_.size();
    Folding(chars_, starts_, nullptr).Fold(text);
    entry.length = chars_.size() - entry.first;
    const FoldedView view = ViewOf(chars_.data() + entry.first, nullptr, entry.length);
    entry.nameStart = view.nameStart;
    entry.nameEnd = view.nameEnd;
    texts_.push_back(entry);
  }
}

std::vector<FuzzyMatch> FuzzyIndex::Rank(const FuzzyQuery& query, MatchOrder order) const {
  std::vector<FuzzyMatch> matches;
  if (query.Empty()) {
    matches.resize(texts_.size());
    for (size_t i = 0; i < texts_.size(); ++i) matches[i].item = i;
    return matches;
  }
  std::vector<int> table;
  for (size_t i = 0; i < texts_.size(); ++i) {
    const Text& text = texts_[i];
    const FoldedView view{chars_.data() + text.first, starts_.data() + text.first, text.length, text.nameStart,
                          text.nameEnd};
    const int score = Align(view, query.Chars(), table, nullptr);
    if (score > NoMatch) matches.push_back({i, score});
  }
  if (order == MatchOrder::BestFirst)
    std::sort(matches.begin(), matches.end(), [this](const FuzzyMatch& a, const FuzzyMatch& b) {
      if (a.score != b.score) return a.score > b.score;
      if (texts_[a.item].length != texts_[b.item].length) return texts_[a.item].length < texts_[b.item].length;
      return a.item < b.item;
    });
  return matches;
}

std::vector<TextRange> MatchedRanges(const std::string& text, const FuzzyQuery& query) {
  std::u32string chars;
  std::vector<uint8_t> starts;
  std::vector<TextRange> origins;
  Folding(chars, starts, &origins).Fold(text);
  std::vector<int> table;
  std::vector<size_t> taken;
  std::vector<TextRange> ranges;
  if (Align(ViewOf(chars.data(), starts.data(), chars.size()), query.Chars(), table, &taken) <= NoMatch) return ranges;
  for (size_t j : taken)
    if (ranges.empty() || !(ranges.back() == origins[j])) ranges.push_back(origins[j]);
  return ranges;
}
