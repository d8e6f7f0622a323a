/*
 * Works on texts byte by byte, without regard to locale. In valid UTF-8 the bytes of a multi-byte
 * character are all 0x80 or above, so replacing or doubling an ASCII character leaves such
 * characters whole. The functions at the end examine raw bytes for a mark, for validity, for the
 * number of characters and for anything beyond ASCII.
 */
#include "platform/text.h"

#include <cstring>

std::string LowerAscii(std::string text) {
  for (char& c : text) c = LowerAsciiChar(c);
  return text;
}

std::string Trim(const std::string& text, const char* blanks) {
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  // A character that is not blank exists by now, so the second search succeeds: "  ab " has first
  // 2 and last 3, giving length 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string TrimEnd(const std::string& text, const char* blanks) {
  size_t last = text.find_last_not_of(blanks);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string ReplaceChar(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

std::string DoubleEvery(const std::string& text, char c) {
  std::string result;
  result.reserve(text.size());
  for (char t : text) {
    result += t;
    if (t == c) result += c;
  }
  return result;
}

// Reading stops at the first character that is not a digit, so "12px" gives 12, and a text without
// leading digits gives 0.
long ReadDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + static_cast<unsigned long>(text[i] - '0');
  // Unsigned to the end: "-2147483648" and longer digit runs must not overflow a signed
  // number. Values past the range wrap, so a window handle above 0x7FFFFFFF reads back whole.
  return static_cast<long>(negative ? 0ul - value : value);
}

// A caller can use minLength to demand more bytes than the mark itself; a null pointer gives
// false.
bool StartsWithUtf8Mark(const char* bytes, size_t length, size_t minLength) {
  return bytes && length >= minLength && length >= Utf8MarkLength && std::memcmp(bytes, Utf8Mark, Utf8MarkLength) == 0;
}

bool IsValidUtf8(const char* bytes, size_t length) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < length) {
    unsigned char lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
      if (lead == 0xED) high = 0x9F;  // U+D800-U+DFFF are surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) low = 0x90;   // overlong below U+10000
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;  // a continuation byte without a lead, an overlong C0/C1, or F5-FF
    }
    // The character needs extra bytes after its lead. A three-byte lead with only 2 bytes left,
    // itself included, is cut off (2 <= 2), and the reads below would pass the end.
    if (length - i <= extra) return false;
    // Only the second byte has a narrowed range; later ones may be any continuation byte, 0x80 to
    // 0xBF.
    if (p[i + 1] < low || p[i + 1] > high) return false;
    for (size_t k = 2; k <= extra; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

size_t CharacterCount(const std::string& utf8) {
  size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once, by
  // its lead: "é" is two bytes but adds 1. The text is taken to be valid UTF-8.
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

bool HasNonAsciiByte(const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return true;
  return false;
}
