// Finding a word in a template's bytes, exactly or with the ASCII letters in either case. The C
// runtime's memchr and memcmp are byte loops under Wine and on Windows; this search compares 16
// bytes at a time with SSE2 and falls back to a plain search on processors without it.
#pragma once
#include <cstddef>
#include <string>

// 1-based position of the first occurrence of word in the length bytes at data, 0 when there is
// none (also for an empty word). With ignoreCase the letters A-Z equal a-z; every other byte
// must be equal. FindWord runs the SSE2 search where the processor has SSE2.
int FindWord(const char* data, size_t length, const std::string& word, bool ignoreCase);
int FindWordPlain(const char* data, size_t length, const std::string& word, bool ignoreCase);
int FindWordSse2(const char* data, size_t length, const std::string& word, bool ignoreCase);
bool ProcessorHasSse2();

// The same for a length in the search's own terms: case sensitive, and not.
int FindBytes(const char* data, int length, const std::string& word);
int FindBytesNoCase(const char* data, int length, const std::string& word);
