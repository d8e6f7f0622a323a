#include "archive/search_words.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/code_pages.h"
#include "platform/path_text.h"
#include "platform/text.h"

std::string NormalizeSearchText(const std::string& text) {
  std::string result;
  for (char c : Trim(text)) {
    if (c == ' ' && result.back() == ' ') continue;  // a trimmed text never starts with a blank
    result += c;
  }
  return result;
}

std::vector<std::string> SplitSearchWords(const std::string& searchText) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t blank = searchText.find(' ', start);
    words.push_back(searchText.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

namespace {

// Each UTF-16 unit's small letter by the system's mapping, taken once (surrogates stay as they
// are: alone they are no characters).
const std::vector<wchar_t>& SmallLetters() {
  static const std::vector<wchar_t> table = [] {
    std::vector<wchar_t> units(0x10000);
    for (size_t u = 0; u < units.size(); ++u) units[u] = static_cast<wchar_t>(u);
    CharLowerBuffW(&units[0], 0xD800);
    CharLowerBuffW(&units[0xE000], 0x2000);
    return units;
  }();
  return table;
}

bool IsSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The characters a search that ignores case takes for `unit`: itself and every other unit with
// its small letter; for A-Z and a-z just the two cases.
std::vector<wchar_t> CaseForms(wchar_t unit) {
  if (unit < 0x80) {
    const wchar_t small = unit >= 'A' && unit <= 'Z' ? unit + 32 : unit;
    if (small < 'a' || small > 'z') return {unit};
    return {small, static_cast<wchar_t>(small - 32)};
  }
  const std::vector<wchar_t>& small = SmallLetters();
  std::vector<wchar_t> forms{unit};
  for (size_t u = 0; u < small.size(); ++u)
    if (small[u] == small[unit] && u != unit && !IsSurrogate(static_cast<wchar_t>(u)))
      forms.push_back(static_cast<wchar_t>(u));
  return forms;
}

}  // namespace

SearchPattern PatternOfWord(const std::string& word, bool caseSensitive, UINT codePage) {
  // Every ANSI code page holds ASCII as it is.
  if (!HasNonAsciiByte(word.data(), word.size())) return SearchPattern(word, !caseSensitive);
  if (caseSensitive)
    return SearchPattern(codePage == CP_UTF8 ? word : ExactlyInCodePage(word, codePage), false);  // "": never found
  const std::wstring wide = Wide(word);
  std::vector<std::vector<std::string>> characters;
  for (size_t i = 0; i < wide.size(); ++i) {
    // A character beyond the first 65,536 (a pair of surrogates) has no case here.
    const bool pair = IsSurrogate(wide[i]) && i + 1 < wide.size();
    const std::vector<wchar_t> units = pair ? std::vector<wchar_t>{} : CaseForms(wide[i]);
    std::vector<std::string> forms;
    auto add = [&](const std::string& utf8) {
      const std::string bytes = codePage == CP_UTF8 ? utf8 : ExactlyInCodePage(utf8, codePage);
      if (!bytes.empty() && std::find(forms.begin(), forms.end(), bytes) == forms.end()) forms.push_back(bytes);
    };
    if (pair) add(Utf8Of(&wide[i++], 2));
    for (wchar_t unit : units) add(Utf8Of(&unit, 1));
    characters.push_back(std::move(forms));
  }
  return SearchPattern(std::move(characters));
}

SearchWords PrepareSearchWords(const std::string& searchText, bool caseSensitive, bool wholeWords) {
  SearchWords words;
  words.caseSensitive = caseSensitive;
  words.wholeWords = wholeWords;
  for (const std::string& word : SplitSearchWords(searchText)) {
    words.names.push_back(ComparableName(word, !caseSensitive));
    words.utf8.push_back(PatternOfWord(word, caseSensitive, CP_UTF8));
    words.ansi.push_back(PatternOfWord(word, caseSensitive, CP_ACP));
  }
  return words;
}

bool IsWordByte(unsigned char byte) {
  return byte >= 0x80 || byte == '_' || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
}

namespace {

constexpr size_t NoHit = static_cast<size_t>(-1);

// Whether the n bytes at `at` stand as a word of their own among the bytes from begin to end: a
// side that begins or ends with a word byte must meet a byte that is none (or the text's edge).
bool StandsAlone(const unsigned char* bytes, size_t begin, size_t end, size_t at, size_t n) {
  if (IsWordByte(bytes[at]) && at > begin && IsWordByte(bytes[at - 1])) return false;
  return !(IsWordByte(bytes[at + n - 1]) && at + n < end && IsWordByte(bytes[at + n]));
}

// The first hit of the pattern from `from` on, in the bytes from begin to end: its offset (its
// length in *n), or NoHit.
size_t NextHit(const char* data, size_t begin, size_t end, size_t from, const SearchPattern& pattern,
               bool wholeWords, size_t* n) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  while (from < end) {
    const int found = FindPattern(data + from, end - from, pattern);
    if (found == 0) return NoHit;
    const size_t at = from + static_cast<size_t>(found) - 1;
    *n = pattern.MatchLength(bytes + at, end - at);
    if (!wholeWords || StandsAlone(bytes, begin, end, at, *n)) return at;
    from = at + 1;
  }
  return NoHit;
}

// Where a template's text begins (after a UTF-8 mark) and the words' forms for its encoding;
// nullptr for bytes that are not searched at all.
const std::vector<SearchPattern>* PatternsFor(const char* data, size_t length, const SearchWords& words,
                                              size_t* begin) {
  if (!data || length > static_cast<size_t>(INT_MAX)) return nullptr;
  const bool marked = StartsWithUtf8Mark(data, length, Utf8MarkLength + 1);
  *begin = marked ? Utf8MarkLength : 0;
  return marked ? &words.utf8 : &words.ansi;
}

}  // namespace

bool TextHasEveryWord(const char* data, size_t length, const SearchWords& words) {
  size_t begin = 0, n = 0;
  const std::vector<SearchPattern>* patterns = PatternsFor(data, length, words, &begin);
  if (!patterns) return false;
  for (const SearchPattern& word : *patterns)
    if (NextHit(data, begin, length, begin, word, words.wholeWords, &n) == NoHit) return false;
  return true;
}

size_t FindHits(const char* data, size_t length, const SearchWords& words, std::vector<HitRange>* ranges,
                size_t* firstHit) {
  size_t begin = 0;
  const std::vector<SearchPattern>* patterns = PatternsFor(data, length, words, &begin);
  if (!patterns || patterns->empty()) return 0;
  // Each word's first hit before any is counted on: a template that lacks one word is left at once.
  // Kept on the stack for the usual few words: the search runs on several threads, and under Wine
  // every small allocation of any thread waits for the one heap lock.
  constexpr size_t KeptWords = 16;
  HitRange kept[KeptWords];
  std::vector<HitRange> more(patterns->size() > KeptWords ? patterns->size() : 0);
  HitRange* firsts = more.empty() ? kept : more.data();
  for (size_t w = 0; w < patterns->size(); ++w) {
    firsts[w].Offset = NextHit(data, begin, length, begin, (*patterns)[w], words.wholeWords, &firsts[w].Length);
    if (firsts[w].Offset == NoHit) return 0;
  }
  if (ranges) ranges->clear();
  size_t count = 0, first = NoHit;
  for (size_t w = 0; w < patterns->size(); ++w) {
    HitRange hit = firsts[w];
    first = std::min(first, hit.Offset);
    do {
      ++count;
      if (ranges) ranges->push_back(hit);
      hit.Offset = NextHit(data, begin, length, hit.Offset + hit.Length, (*patterns)[w], words.wholeWords, &hit.Length);
    } while (hit.Offset != NoHit);
  }
  if (ranges)
    std::stable_sort(ranges->begin(), ranges->end(),
                     [](const HitRange& a, const HitRange& b) { return a.Offset < b.Offset; });
  if (firstHit) *firstHit = first;
  return count;
}

namespace {

// A hit's line is shown in a results row: a line longer than this (a hostile template, a line of
// data) is cut, so that thousands of rows cannot hold gigabytes.
constexpr size_t MaxLineTextBytes = 4096;

}  // namespace

TextLine LineAt(const char* data, size_t length, size_t offset) {
  TextLine line;
  if (!data) return line;
  const bool marked = StartsWithUtf8Mark(data, length, Utf8MarkLength);
  offset = std::min(offset, length);
  size_t start = marked ? Utf8MarkLength : 0;
  line.Number = 1;
  for (size_t i = start; i < offset; ++i)
    if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == length || data[i + 1] != '\n'))) {
      ++line.Number;
      start = i + 1;
    }
  while (start < length && (data[start] == ' ' || data[start] == '\t')) ++start;
  size_t end = start;
  while (end < length && data[end] != '\n' && data[end] != '\r') ++end;
  if (end - start > MaxLineTextBytes) {
    end = start + MaxLineTextBytes;
    while (marked && end > start && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80) --end;
  }
  // ASCII reads the same in every ANSI code page: most lines need no conversion (and no more
  // allocations than their text, which under Wine wait for the heap's one lock).
  if (marked || !HasNonAsciiByte(data + start, end - start))
    line.Text.assign(data + start, end - start);
  else
    line.Text = FromCodePage(std::string(data + start, end - start), CP_ACP);
  return line;
}

size_t NameHits(const std::string& entryName, const SearchWords& words) {
  const std::string name = ComparableName(FileNamePart(entryName), !words.caseSensitive);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(name.data());
  size_t count = 0;
  for (const std::string& word : words.names) {
    size_t found = 0;
    for (size_t at = name.find(word); !word.empty() && at != std::string::npos;) {
      if (words.wholeWords && !StandsAlone(bytes, 0, name.size(), at, word.size())) {
        at = name.find(word, at + 1);
        continue;
      }
      ++found;
      at = name.find(word, at + word.size());
    }
    if (found == 0) return 0;
    count += found;
  }
  return count;
}

bool NameHasEveryWord(const std::string& entryName, const SearchWords& words) {
  return NameHits(entryName, words) > 0;
}

bool HasShortWordScript(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    uint32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    const bool ideograph = (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005;
    const bool kana = (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
    const bool hangul = (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
    if (ideograph || kana || hangul) return true;
  }
  return false;
}

size_t SearchLengthNeeded(const std::string& searchText, bool namesOnly) {
  if (namesOnly) return 1;
  return HasShortWordScript(searchText) ? 2 : WholeTextMinLength;
}
