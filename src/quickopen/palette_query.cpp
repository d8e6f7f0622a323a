/*
 * Sorts typed text by its first character into a mode and the text after it, which in Line mode is
 * also read as a number.
 */
#include "quickopen/palette_query.h"

#include <climits>

#include "platform/text.h"

namespace {

int LineNumberOf(const std::string& text) {
  const std::string digits = Trim(text, " \t");
  if (digits.empty()) return 0;
  long long line = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    line = line * 10 + (c - '0');
    // Checked after each digit, so line cannot overflow: 2147483648 already stops here and gives
    // 2147483647.
    if (line > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(line);
}

}  // namespace

PaletteQuery ReadPaletteQuery(const std::string& typed) {
  PaletteQuery query;
  if (typed.empty() || (typed[0] != '@' && typed[0] != ':')) {
    query.text = typed;
    return query;
  }
  query.text = typed.substr(1);
  if (typed[0] == '@') {
    query.mode = PaletteMode::Declarations;
  } else {
    query.mode = PaletteMode::Line;
    query.line = LineNumberOf(query.text);
  }
  return query;
}
