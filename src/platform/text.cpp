#include "platform/text.h"

#include <cstring>

std::string LowerAscii(std::string text) {
  for (char& c : text) c = LowerAsciiChar(c);
  return text;
}

std::string Trim(const std::string& text, const char* blanks) {
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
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

long ReadDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + static_cast<unsigned long>(text[i] - '0');
  return negative ? -static_cast<long>(value) : static_cast<long>(value);
}

bool StartsWithUtf8Mark(const char* bytes, size_t length, size_t minLength) {
  return bytes && length >= minLength && length >= Utf8MarkLength && std::memcmp(bytes, Utf8Mark, Utf8MarkLength) == 0;
}
