// Letter-case folding for the view's case-insensitive search: windows-1252 bytes in
// code page 0, Unicode code points in UTF-8.
#pragma once
#include <cstdint>
#include <string>

// The lower-case form of a windows-1252 byte.
unsigned char FoldByte1252(unsigned char byte);

// The simple lower-case form of a code point (Latin, Greek, Cyrillic and the common
// special cases); other code points fold to themselves.
char32_t FoldCodePoint(char32_t codePoint);

// Decodes the UTF-8 character at text[pos] (pos < length). Malformed or truncated
// sequences decode as one byte of value 0xDC00 + byte, so every byte is covered.
// Returns the code point and sets `size` to the bytes it occupies (1-4).
char32_t DecodeUtf8(const char* text, size_t length, size_t pos, size_t& size);
