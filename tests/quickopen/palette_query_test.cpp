// What the palette makes of its field: template paths, '@' declarations, ':' a line number.
#include <gtest/gtest.h>

#include <string>

#include "quickopen/palette_query.h"

// Runs a table of typed strings through ReadPaletteQuery and compares the mode, text and line of
// each result. The first character alone picks the mode and is then dropped from the text, so
// "@:12" looks for ":12" among declarations, while " @x" and "a:12" stay whole as template text.
TEST(PaletteQuery, ModeTextAndLine) {
  struct Case {
    const char* typed;
    PaletteMode mode;
    const char* text;
    // 0 when the rest is empty, zero, signed or not purely a number, as in ":12a". Outer spaces
    // and leading zeros are accepted, and a number too large for int becomes 2147483647.
    int line;
  } cases[] = {
      {"sprbou", PaletteMode::Templates, "sprbou", 0},
      {"", PaletteMode::Templates, "", 0},
      {" @x", PaletteMode::Templates, " @x", 0},  // only as the first character
      {"a:12", PaletteMode::Templates, "a:12", 0},
      {"@", PaletteMode::Declarations, "", 0},
      {"@bounce", PaletteMode::Declarations, "bounce", 0},
      {"@:12", PaletteMode::Declarations, ":12", 0},
      {":", PaletteMode::Line, "", 0},
      {":1", PaletteMode::Line, "1", 1},
      {":250", PaletteMode::Line, "250", 250},
      {": 42 ", PaletteMode::Line, " 42 ", 42},
      {":007", PaletteMode::Line, "007", 7},
      {":0", PaletteMode::Line, "0", 0},
      {":-3", PaletteMode::Line, "-3", 0},
      {":+3", PaletteMode::Line, "+3", 0},
      {":12a", PaletteMode::Line, "12a", 0},
      {":1 2", PaletteMode::Line, "1 2", 0},
      {":abc", PaletteMode::Line, "abc", 0},
      {":2147483647", PaletteMode::Line, "2147483647", 2147483647},
      {":99999999999999999999", PaletteMode::Line, "99999999999999999999", 2147483647},
  };
  for (const Case& c : cases) {
    const PaletteQuery query = ReadPaletteQuery(c.typed);
    EXPECT_EQ(static_cast<int>(query.mode), static_cast<int>(c.mode)) << '"' << c.typed << '"';
    EXPECT_EQ(query.text, c.text) << '"' << c.typed << '"';
    EXPECT_EQ(query.line, c.line) << '"' << c.typed << '"';
  }
}
