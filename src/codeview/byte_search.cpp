#include "codeview/byte_search.h"

#include <cpuid.h>
#include <emmintrin.h>

namespace {

// A word byte as it is compared: a data byte d matches it when (d | ignored) == byte. For an
// ASCII letter whose case does not matter, byte is the small letter and ignored is 0x20 (the bit
// that tells the cases apart); otherwise ignored is 0.
struct WordByte {
  unsigned char byte;
  unsigned char ignored;
};

inline WordByte Compared(char c, bool ignoreCase) {
  const unsigned char b = static_cast<unsigned char>(c);
  const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
  const unsigned char ignored = ignoreCase && letter ? 0x20 : 0;
  return {static_cast<unsigned char>(b | ignored), ignored};
}

// Whether the word's bytes from `from` on match at `at`.
inline bool MatchesFrom(const unsigned char* at, const std::string& word, bool ignoreCase, size_t from) {
  for (size_t i = from; i < word.size(); ++i) {
    const WordByte w = Compared(word[i], ignoreCase);
    if ((at[i] | w.ignored) != w.byte) return false;
  }
  return true;
}

// The first of the places pos + (each bit set in mask) where the whole word matches: its 1-based
// position, or 0. The first and last bytes are known to match there.
inline int FirstMatch(const unsigned char* bytes, size_t pos, unsigned mask, const std::string& word, bool ignoreCase) {
  for (; mask != 0; mask &= mask - 1) {
    const size_t at = pos + static_cast<size_t>(__builtin_ctz(mask));
    if (MatchesFrom(bytes + at, word, ignoreCase, 1)) return static_cast<int>(at + 1);
  }
  return 0;
}

// The word's first and last bytes, sixteen times over.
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

}  // namespace

int FindWordPlain(const char* data, size_t length, const std::string& word, bool ignoreCase) {
  const size_t n = word.size();
  if (!data || n == 0 || n > length) return 0;
  // Quick search: the byte just past the window decides how far the window may jump. A byte
  // that can match position i allows a jump of n - i; the last such position wins.
  size_t shift[256];
  for (size_t& s : shift) s = n + 1;
  for (size_t i = 0; i < n; ++i) {
    const WordByte w = Compared(word[i], ignoreCase);
    shift[w.byte] = n - i;
    shift[w.byte ^ w.ignored] = n - i;  // the capital of a folded letter
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  for (size_t pos = 0; pos + n <= length; pos += shift[bytes[pos + n]]) {
    if (MatchesFrom(bytes + pos, word, ignoreCase, 0)) return static_cast<int>(pos + 1);
    if (pos + n == length) break;
  }
  return 0;
}

__attribute__((target("sse2"))) int FindWordSse2(const char* data, size_t length, const std::string& word,
                                                   bool ignoreCase) {
  const size_t n = word.size();
  if (!data || n == 0 || n > length) return 0;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  const WordByte head = Compared(word[0], ignoreCase), tail = Compared(word[n - 1], ignoreCase);
  const WordEnds ends = {_mm_set1_epi8(static_cast<char>(head.byte)), _mm_set1_epi8(static_cast<char>(head.ignored)),
                         _mm_set1_epi8(static_cast<char>(tail.byte)), _mm_set1_epi8(static_cast<char>(tail.ignored))};
  // Thirty-two starting places at a time, then sixteen, as long as every load stays inside the
  // data: the word's first and last bytes are compared there, the rest only where both matched.
  size_t pos = 0;
  for (; pos + n - 1 + 32 <= length; pos += 32) {
    const unsigned mask = CandidateMask(bytes + pos, n, ends) | CandidateMask(bytes + pos + 16, n, ends) << 16;
    if (int found = FirstMatch(bytes, pos, mask, word, ignoreCase)) return found;
  }
  for (; pos + n - 1 + 16 <= length; pos += 16)
    if (int found = FirstMatch(bytes, pos, CandidateMask(bytes + pos, n, ends), word, ignoreCase)) return found;
  // Fewer than sixteen places are left: one at a time.
  for (; pos + n <= length; ++pos)
    if (MatchesFrom(bytes + pos, word, ignoreCase, 0)) return static_cast<int>(pos + 1);
  return 0;
}

bool ProcessorHasSse2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & bit_SSE2) != 0;
}

int FindWord(const char* data, size_t length, const std::string& word, bool ignoreCase) {
  static const auto find = ProcessorHasSse2() ? FindWordSse2 : FindWordPlain;
  return find(data, length, word, ignoreCase);
}

int FindBytes(const char* data, int length, const std::string& word) {
  return length > 0 ? FindWord(data, static_cast<size_t>(length), word, false) : 0;
}

int FindBytesNoCase(const char* data, int length, const std::string& word) {
  return length > 0 ? FindWord(data, static_cast<size_t>(length), word, true) : 0;
}
