// The texts the main loop derives: SearchText from the field, ResultsList rows, menu items.
#include <gtest/gtest.h>

#include "shell/favorites_menu.h"
#include "shell/loop_texts.h"

TEST(SearchTextHandling, FirstWordAndFindNextText) {
  EXPECT_EQ(FirstWord("OpenWindow Event"), "OpenWindow");
  EXPECT_EQ(FirstWord("single"), "single");
  EXPECT_EQ(FirstWord(""), "");
  EXPECT_EQ(FirstWord(" lead"), "");
  EXPECT_EQ(FindNextTextOf("abc def", 3), "abc");
  EXPECT_EQ(FindNextTextOf("ab cdef", 3), "");  // the first word decides, not the longest
  EXPECT_EQ(FindNextTextOf("ab", 3), "");
  EXPECT_EQ(FindNextTextOf("", 3), "");
}

TEST(SearchTextHandling, RowsAreFileNameParts) {
  EXPECT_EQ(ResultRowTexts({EntryRef{"Graphics\\Lib\\Draw.pbi"}, EntryRef{"Top.pb"}, EntryRef{"a/b.pb"}}),
            (std::vector<std::string>{"Draw.pbi", "Top.pb", "b.pb"}));
  EXPECT_TRUE(ResultRowTexts({}).empty());
}

TEST(FavoritesMenuText, AmpersandsShowAsThemselves) {
  EXPECT_EQ(FavoriteMenuText("Tips & Tricks.zip"), "Tips && Tricks.zip");
  EXPECT_EQ(FavoriteMenuText("&&.zip"), "&&&&.zip");
  EXPECT_EQ(FavoriteMenuText("Plain.zip"), "Plain.zip");
}
