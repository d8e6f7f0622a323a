#include "archive/byte_search.h"

#include <cpuid.h>
#include <emmintrin.h>

#include <cstring>
#include <utility>

namespace {

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Whether the filter matches the bytes at `at`, from its byte `from` on.
inline bool FilterMatchesFrom(const unsigned char* at, const std::vector<WordByte>& filter, size_t from) {
  for (size_t i = from; i < filter.size(); ++i)
    if ((at[i] | filter[i].ignored) != filter[i].byte) return false;
  return true;
}

// The first of the places pos + (each bit set in mask) where the whole word matches: its 1-based
// position, or 0. The filter's first and last bytes are known to match there, and the data holds
// at least `length` bytes.
inline int FirstMatch(const unsigned char* bytes, size_t length, size_t pos, unsigned mask,
                      const SearchPattern& pattern) {
  for (; mask != 0; mask &= mask - 1) {
    const size_t at = pos + static_cast<size_t>(__builtin_ctz(mask));
    if (pattern.MatchesAt(bytes + at, length - at)) return static_cast<int>(at + 1);
  }
  return 0;
}

// The filter's first and last bytes, sixteen times over.
struct WordEnds {
  __m128i first, firstIgnored, last, lastIgnored;
};

// One bit for each of the sixteen starting places from `at` on where the word's first and last
// bytes match; reads the n + 15 bytes from there.
__attribute__((target("sse2"), always_inline)) inline unsigned CandidateMask(const unsigned char* at, size_t n,
                                                                             const WordEnds& ends) {
  const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i finals = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
  const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(starts, ends.firstIgnored), ends.first),
                                     _mm_cmpeq_epi8(_mm_or_si128(finals, ends.lastIgnored), ends.last));
  return static_cast<unsigned>(_mm_movemask_epi8(both));
}

// A word whose characters differ in length between their forms: tried wherever a form of its
// first character begins (such words are rare: a few letters have forms in other blocks).
int FindVariableLength(const unsigned char* bytes, size_t length, const SearchPattern& pattern,
                       const bool (&starts)[256]) {
  for (size_t pos = 0; pos < length; ++pos)
    if (starts[bytes[pos]] && pattern.MatchesAt(bytes + pos, length - pos)) return static_cast<int>(pos + 1);
  return 0;
}

}  // namespace

SearchPattern::SearchPattern(const std::string& word, bool ignoreCase) {
  std::vector<std::vector<std::string>> characters;
  for (char c : word) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (ignoreCase && IsAsciiLetter(b))
      characters.push_back({std::string(1, static_cast<char>(b | 0x20)), std::string(1, static_cast<char>(b & ~0x20))});
    else
      characters.push_back({std::string(1, c)});
  }
  *this = SearchPattern(std::move(characters));
}

SearchPattern::SearchPattern(std::vector<std::vector<std::string>> characters) : characters_(std::move(characters)) {
  fixedLength_ = filterExact_ = true;
  bool findable = true;  // every character has forms, none of them empty
  for (const std::vector<std::string>& forms : characters_) {
    findable = findable && !forms.empty();
    for (const std::string& form : forms) {
      findable = findable && !form.empty();
      fixedLength_ = fixedLength_ && form.size() == forms[0].size();
    }
  }
  if (!findable) characters_.clear();
  if (characters_.empty() || !fixedLength_) {
    fixedLength_ = filterExact_ = false;
    filter_.clear();
    return;
  }
  // Per byte, the bits in which the forms differ are ignored. That lets through exactly the
  // forms when there are two of them differing in one bit (a-A, ü-Ü, о-О, ё-Ё in their ANSI code
  // pages); otherwise also some other characters, which MatchesAt then tells apart.
  for (const std::vector<std::string>& forms : characters_) {
    int differingBits = 0;
    for (size_t i = 0; i < forms[0].size(); ++i) {
      const unsigned char first = static_cast<unsigned char>(forms[0][i]);
      unsigned char ignored = 0;
      for (const std::string& form : forms) ignored |= static_cast<unsigned char>(form[i]) ^ first;
      filter_.push_back({static_cast<unsigned char>(first | ignored), ignored});
      differingBits += __builtin_popcount(ignored);
    }
    filterExact_ = filterExact_ && (forms.size() == 1 || (forms.size() == 2 && differingBits == 1));
  }
}

size_t SearchPattern::MatchLength(const unsigned char* at, size_t available) const {
  if (fixedLength_) {
    if (available < filter_.size() || !FilterMatchesFrom(at, filter_, 0)) return 0;
    if (filterExact_) return filter_.size();
  }
  size_t offset = 0;
  for (const std::vector<std::string>& forms : characters_) {
    size_t matched = 0;  // forms are prefix-free: at most one of them is there
    for (const std::string& form : forms)
      if (form.size() <= available - offset && std::memcmp(at + offset, form.data(), form.size()) == 0) {
        matched = form.size();
        break;
      }
    if (matched == 0) return 0;
    offset += matched;
  }
  return offset;
}

int FindPatternPlain(const char* data, size_t length, const SearchPattern& pattern) {
  if (!data || pattern.Empty()) return 0;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  if (!pattern.FixedLength()) {
    bool starts[256] = {};
    for (const std::string& form : pattern.Characters()[0]) starts[static_cast<unsigned char>(form[0])] = true;
    return FindVariableLength(bytes, length, pattern, starts);
  }
  const std::vector<WordByte>& filter = pattern.Filter();
  const size_t n = filter.size();
  if (n > length) return 0;
  // Quick search: the byte just past the window decides how far the window may jump. A byte
  // that can match position i allows a jump of n - i; the last such position wins.
  size_t shift[256];
  for (size_t& s : shift) s = n + 1;
  for (size_t i = 0; i < n; ++i) {
    // Every byte the filter lets through here: its fixed bits with each subset of the ignored ones.
    const unsigned ignored = filter[i].ignored, fixed = filter[i].byte & ~ignored;
    for (unsigned subset = ignored;; subset = (subset - 1) & ignored) {
      shift[fixed | subset] = n - i;
      if (subset == 0) break;
    }
  }
  for (size_t pos = 0; pos + n <= length; pos += shift[bytes[pos + n]]) {
    if (pattern.MatchesAt(bytes + pos, length - pos)) return static_cast<int>(pos + 1);
    if (pos + n == length) break;
  }
  return 0;
}

__attribute__((target("sse2"))) int FindPatternSse2(const char* data, size_t length, const SearchPattern& pattern) {
  if (!pattern.FixedLength()) return FindPatternPlain(data, length, pattern);
  const std::vector<WordByte>& filter = pattern.Filter();
  const size_t n = filter.size();
  if (!data || n > length) return 0;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  const WordByte head = filter.front(), tail = filter.back();
  const WordEnds ends = {_mm_set1_epi8(static_cast<char>(head.byte)), _mm_set1_epi8(static_cast<char>(head.ignored)),
                         _mm_set1_epi8(static_cast<char>(tail.byte)), _mm_set1_epi8(static_cast<char>(tail.ignored))};
  // Thirty-two starting places at a time, then sixteen, as long as every load stays inside the
  // data: the word's first and last bytes are compared there, the rest only where both matched.
  size_t pos = 0;
  for (; pos + n - 1 + 32 <= length; pos += 32) {
    const unsigned mask = CandidateMask(bytes + pos, n, ends) | CandidateMask(bytes + pos + 16, n, ends) << 16;
    if (int found = FirstMatch(bytes, length, pos, mask, pattern)) return found;
  }
  for (; pos + n - 1 + 16 <= length; pos += 16)
    if (int found = FirstMatch(bytes, length, pos, CandidateMask(bytes + pos, n, ends), pattern)) return found;
  // Fewer than sixteen places are left: one at a time.
  for (; pos + n <= length; ++pos)
    if (pattern.MatchesAt(bytes + pos, length - pos)) return static_cast<int>(pos + 1);
  return 0;
}

bool ProcessorHasSse2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & bit_SSE2) != 0;
}

int FindPattern(const char* data, size_t length, const SearchPattern& pattern) {
  static const auto find = ProcessorHasSse2() ? FindPatternSse2 : FindPatternPlain;
  return find(data, length, pattern);
}

int FindWord(const char* data, size_t length, const std::string& word, bool ignoreCase) {
  return FindPattern(data, length, SearchPattern(word, ignoreCase));
}

int FindBytes(const char* data, int length, const std::string& word) {
  return length > 0 ? FindWord(data, static_cast<size_t>(length), word, false) : 0;
}

int FindBytesNoCase(const char* data, int length, const std::string& word) {
  return length > 0 ? FindWord(data, static_cast<size_t>(length), word, true) : 0;
}
