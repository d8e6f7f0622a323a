// Plain text helpers every layer shares: ASCII letter case, trimming, decimal numbers, the
// UTF-8 byte-order mark and UTF-8 validity. Bytes in, bytes out; no code page is assumed.
#pragma once
#include <cstddef>
#include <string>

// A-Z to a-z; every other byte stays (the C locale's tolower, which _stricmp compares with).
constexpr char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
std::string LowerAscii(std::string text);
// The text without the characters of `blanks` at both ends ("" when it holds nothing else).
std::string Trim(const std::string& text, const char* blanks = " ");
// The text without the characters of `blanks` at its end.
std::string TrimEnd(const std::string& text, const char* blanks = " ");
// Every `from` replaced by `to`.
std::string ReplaceChar(std::string text, char from, char to);
// Every `c` written twice, for texts that give a single one a meaning ('&' in menus, '%' in batch files).
std::string DoubleEvery(const std::string& text, char c);
// Leading blanks/tabs, one optional sign, decimal digits up to the first other character; no digits
// gives 0. Values outside the range of long wrap (modulo 2^32).
long ReadDecimal(const std::string& text);

// Whether the bytes are UTF-8 as the standard defines it: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const char* bytes, size_t length);
// The number of characters of UTF-8 text (its bytes that are not continuation bytes).
size_t CharacterCount(const std::string& utf8);
// Whether any byte is 0x80 or above (text that is not plain ASCII).
bool HasNonAsciiByte(const char* bytes, size_t length);

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr size_t Utf8MarkLength = 3;
// Whether bytes of this length begin with the UTF-8 byte-order mark and hold at least minLength bytes
// (a caller that wants text after the mark asks for more than the mark itself).
bool StartsWithUtf8Mark(const char* bytes, size_t length, size_t minLength);
