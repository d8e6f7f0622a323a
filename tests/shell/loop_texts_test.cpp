// The texts the main loop derives: find_next::SearchText from the field, ResultsList rows, menu items.
#include <gtest/gtest.h>

#include "shell/favorites_menu.h"
#include "shell/loop_texts.h"

// Checks the pure text helpers of the shell against fixed inputs, with no window or archive
// needed. Each test calls the helpers directly and compares whole strings, so a change to the
// wording, the digit grouping or the ampersand handling fails here.
TEST(SearchTextHandling, FirstWordAndFindNextText) {
  EXPECT_EQ(FirstWord("OpenWindow Event"), "OpenWindow");
  EXPECT_EQ(FirstWord("single"), "single");
  EXPECT_EQ(FirstWord(""), "");
  // A leading space ends the word at once, so text has to be trimmed before its first word is
  // taken.
  EXPECT_EQ(FirstWord(" lead"), "");
  // The minimum is inclusive: three characters pass a limit of 3.
  EXPECT_EQ(FindNextTextOf("abc def", 3), "abc");
  EXPECT_EQ(FindNextTextOf("ab cdef", 3), "");  // the first word decides, not the longest
  EXPECT_EQ(FindNextTextOf("ab", 3), "");
  EXPECT_EQ(FindNextTextOf("", 3), "");
}

TEST(StatusTexts, CountsAreGroupedAndCounted) {
  const struct {
    unsigned long long number;
    // 999 and 1000 sit on either side of the first comma.
    const char* grouped;
  } numbers[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {2544, "2,544"}, {100000, "100,000"},
                 {1234567, "1,234,567"}};
  for (const auto& n : numbers) EXPECT_EQ(GroupedNumber(n.number), n.grouped);
  EXPECT_EQ(FoundTemplatesText(0), "No template found");
  EXPECT_EQ(FoundTemplatesText(1), "1 template found");
  EXPECT_EQ(FoundTemplatesText(10270), "10,270 templates found");
  EXPECT_EQ(CopiedText(1), "Copied 1 character");
  EXPECT_EQ(CopiedText(2544), "Copied 2,544 characters");
  EXPECT_EQ(TooShortSearchText(3), "Nothing searched: the text to find needs at least 3 characters");
  EXPECT_EQ(ProgramEndedText(0), "Program ended, exit code 0");
  EXPECT_EQ(ProgramEndedText(259), "Program ended, exit code 259");
  // Small codes read as decimal, while this one is expected in hexadecimal.
  EXPECT_EQ(ProgramEndedText(0xC0000005UL), "Program ended, exit code 0xC0000005");
}

TEST(StatusTexts, SteppingSaysWhereAndWhenItWrapped) {
  const struct {
    // Positions count from 0 but the text counts from 1, so moving to 2 reads "Result 3".
    int from, to, count;
    bool forwards;
    const char* text;
  } steps[] = {{1, 2, 17, true, "Result 3 of 17"},
               {16, 0, 17, true, "Result 1 of 17, wrapped to the first result"},
               {3, 2, 17, false, "Result 3 of 17"},
               {0, 16, 17, false, "Result 17 of 17, wrapped to the last result"},
               {0, 0, 1, true, "Result 1 of 1"},
               {0, 0, 1, false, "Result 1 of 1"}};
  // A lone result steps onto itself (0 to 0) and must not be reported as a wrap in either
  // direction.
  for (const auto& s : steps) EXPECT_EQ(StepResultText(s.from, s.to, s.count, s.forwards), s.text);
}

// A menu takes a single & as the mark of an access key, so each one is doubled: two in a name
// become four.
TEST(FavoritesMenuText, AmpersandsShowAsThemselves) {
  EXPECT_EQ(FavoriteMenuText("Tips & Tricks.zip"), "Tips && Tricks.zip");
  EXPECT_EQ(FavoriteMenuText("&&.zip"), "&&&&.zip");
  EXPECT_EQ(FavoriteMenuText("Plain.zip"), "Plain.zip");
}
