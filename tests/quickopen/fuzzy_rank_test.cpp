// The palette's fuzzy ranking: which paths a query lists, in which order, and which characters of
// a listed path it took. The paths are a small collection as real ones are: folders in several
// scripts, '\' and '/' separators, a name that macOS wrote decomposed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quickopen/fuzzy_match.h"

namespace {

const std::vector<std::string> Collection = {
    "Drawing/Sprites/Bounce.pb",
    "Drawing/Sprites/SpriteZoom.pb",
    "Drawing/Sprites/Sprite3D.pbi",
    "Drawing/Canvas/ProgressBar.pb",
    "Drawing/Canvas/RoundBox.pb",
    "Drawing/Vector/BouncingBall.pb",
    "Sound/Players/RobotBounce.pb",
    "Lists/Example.pb",
    "Lists/SortStructured.pb",
    "ListEx/ListExModule.pbi",
    "ListEx/Demo.pb",
    "Network/TCP/ChatServer.pb",
    "Network/TCP/ChatClient.pb",
    "Network/HTTP/Download.pb",
    "Network/HTTP/HTTPServer.pbi",
    "Gadgets/ListIconGadget/Sorting.pb",
    "Gadgets/Explorer/ExplorerListGadget.pb",
    "Gadgets/Canvas/CanvasButton.pbi",
    "Files/ReadWrite/ReadLines.pb",
    "Files/Backup/AllFiles.pb",
    "Files/Packer/ZipArchive.pb",
    "Strings/RegEx/Email.pb",
    "Strings/StringSplit.pbi",
    "Math/Matrix4x4.pbi",
    "Math/Vector3D.pbi",
    "Games/Snake/Snake.pb",
    "Games/Tetris/Tetris_Main.pb",
    "Games/Tetris/tetris_blocks.pbi",
    "Includes\\Window\\WindowEx.pbi",
    "Includes\\Window\\WindowDrag.pb",
    u8"模块/网络/服务器.pb",
    u8"模块/网络/客户端.pb",
    u8"模块/服务/日志.pb",
    u8"图形/精灵/弹跳球.pb",
    u8"Примеры/Окна/ГлавноеОкно.pb",
    u8"Примеры/Окна/Кнопки.pb",
    u8"Примеры/Файлы/ЧтениеФайла.pb",
    u8"Exemples/Fenêtres/Créer.pb",
    u8"Exemples/Fenêtres/De\u0301placer.pb",  // decomposed, as macOS names files
    u8"Ελληνικά/Παράθυρο.pb",
    "Tools/Ozmire/PluginHost.pb",
    "Tools/Ozmire/MenuBuilder.pb",
};

std::vector<std::string> Ranked(const FuzzyIndex& index, const std::string& query) {
  std::vector<std::string> paths;
  for (const FuzzyMatch& match : index.Rank(FuzzyQuery(query))) paths.push_back(Collection[match.item]);
  return paths;
}

size_t PlaceOf(const std::vector<std::string>& ranked, const std::string& path) {
  for (size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i] == path) return i;
  return ranked.size();
}

}  // namespace

TEST(FuzzyRank, ExpectedPathFirstInACollection) {
  struct Case {
    const char* query;
    const char* first;
    const char* later;  // a path that matches too, but must rank below `first`
  } cases[] = {
      // Word starts and runs over the same letters spread over every folder's word starts.
      {"sprbou", "Drawing/Sprites/Bounce.pb", "Sound/Players/RobotBounce.pb"},
      // All in the file name beats three in the folder and two in the name.
      {"lstex", "ListEx/ListExModule.pbi", "Lists/Example.pb"},
      {"canvas", "Gadgets/Canvas/CanvasButton.pbi", "Drawing/Canvas/RoundBox.pb"},
      {"http", "Network/HTTP/HTTPServer.pbi", "Network/HTTP/Download.pb"},
      // Word starts after '_', a lower-to-upper change ('\' separators) and the start of a digit run.
      {"tb", "Games/Tetris/tetris_blocks.pbi", "Games/Tetris/Tetris_Main.pb"},
      {"wex", "Includes\\Window\\WindowEx.pbi", nullptr},
      {"rl", "Files/ReadWrite/ReadLines.pb", "Strings/RegEx/Email.pb"},
      {"m4", "Math/Matrix4x4.pbi", nullptr},
      // An unbroken run beats letters at word starts with a gap between them.
      {"ball", "Drawing/Vector/BouncingBall.pb", "Files/Backup/AllFiles.pb"},
      // At equal score the shorter path first.
      {"3d", "Math/Vector3D.pbi", "Drawing/Sprites/Sprite3D.pbi"},
      {"server", "Network/TCP/ChatServer.pb", "Network/HTTP/HTTPServer.pbi"},
      // Other scripts, their letter case folded; composed typing finds a decomposed name.
      {u8"服务", u8"模块/网络/服务器.pb", u8"模块/服务/日志.pb"},
      {u8"окно", u8"Примеры/Окна/ГлавноеОкно.pb", u8"Примеры/Окна/Кнопки.pb"},
      {u8"ΠΑΡΆ", u8"Ελληνικά/Παράθυρο.pb", nullptr},
      {u8"dépl", u8"Exemples/Fenêtres/De\u0301placer.pb", nullptr},
  };
  const FuzzyIndex index(Collection);
  for (const Case& c : cases) {
    const std::vector<std::string> ranked = Ranked(index, c.query);
    ASSERT_FALSE(ranked.empty()) << c.query;
    EXPECT_EQ(ranked[0], c.first) << c.query;
    if (c.later) {
      EXPECT_LT(PlaceOf(ranked, c.later), ranked.size()) << c.query << " lists " << c.later;
    }
  }
  // Each of these letters is in the collection, never in this order in one path.
  EXPECT_EQ(Ranked(index, "pbx"), std::vector<std::string>()) << "pbx";
  EXPECT_EQ(Ranked(index, "qqq"), std::vector<std::string>()) << "qqq";
}

TEST(FuzzyRank, ListsExactlyThePathsHoldingTheQueryInOrder) {
  const std::vector<std::string> paths = {"abc", "acb", "a/b/c", "cba", "ABC", "ab", "xaxbxcx"};
  const FuzzyIndex index(paths);
  std::vector<std::string> listed;
  for (const FuzzyMatch& match : index.Rank(FuzzyQuery("abc"), MatchOrder::AsListed)) listed.push_back(paths[match.item]);
  EXPECT_EQ(listed, (std::vector<std::string>{"abc", "a/b/c", "ABC", "xaxbxcx"}));
}

TEST(FuzzyRank, WhatIsTypedIsFoldedLikeThePaths) {
  const FuzzyIndex index(Collection);
  const std::vector<std::string> expected = Ranked(index, "sprbou");
  // Letter case, blanks between words, either separator.
  for (const char* typed : {"SPRBOU", "Spr Bou", "sprites/bou", "sprites\\bou"}) {
    const std::vector<std::string> ranked = Ranked(index, typed);
    ASSERT_FALSE(ranked.empty()) << typed;
    EXPECT_EQ(ranked[0], expected[0]) << typed;
  }
  EXPECT_EQ(Ranked(index, u8"ГЛАВНОЕ")[0], u8"Примеры/Окна/ГлавноеОкно.pb");
  // Typed decomposed, the name composed.
  EXPECT_EQ(Ranked(index, u8"cre\u0301er")[0], u8"Exemples/Fenêtres/Créer.pb");
}

TEST(FuzzyRank, EmptyQueryListsEverythingAsListed) {
  const FuzzyIndex index(Collection);
  for (const char* typed : {"", "   "}) {
    const std::vector<FuzzyMatch> all = index.Rank(FuzzyQuery(typed));
    ASSERT_EQ(all.size(), Collection.size()) << '"' << typed << '"';
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].item, i);
  }
  EXPECT_TRUE(FuzzyIndex().Rank(FuzzyQuery("a")).empty());
}

TEST(FuzzyRank, AsListedKeepsTheListsOrderOfTheSameMatches) {
  const FuzzyIndex index(Collection);
  std::vector<size_t> best, listed;
  for (const FuzzyMatch& match : index.Rank(FuzzyQuery("sp"))) best.push_back(match.item);
  for (const FuzzyMatch& match : index.Rank(FuzzyQuery("sp"), MatchOrder::AsListed)) listed.push_back(match.item);
  ASSERT_GT(listed.size(), 3u);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  std::sort(best.begin(), best.end());
  EXPECT_EQ(best, listed);
}

TEST(FuzzyRank, BytesThatAreNotUtf8MatchNothingButDoNotHideTheRest) {
  const std::vector<std::string> paths = {"Gr\xF6\xDF" "e/Sprite.pb", "\xC3/\xE4\xB8/\xF0\x9F\x98", "\xED\xA0\x80" "ab",
                                          std::string("nul\0byte.pb", 11)};
  const FuzzyIndex index(paths);
  std::vector<size_t> items;
  for (const FuzzyMatch& match : index.Rank(FuzzyQuery("sprite"))) items.push_back(match.item);
  EXPECT_EQ(items, std::vector<size_t>{0});
  EXPECT_EQ(index.Rank(FuzzyQuery("ab")).size(), 1u);
  EXPECT_EQ(index.Rank(FuzzyQuery("nb")).size(), 1u);
  EXPECT_TRUE(index.Rank(FuzzyQuery(u8"\uFFFD")).empty()) << "a stray byte is not the replacement character";
}

TEST(MatchedRanges, TheCharactersTheBestMatchTookAsBytes) {
  struct Case {
    std::string path;
    const char* query;
    std::vector<TextRange> ranges;
  } cases[] = {
      {"Drawing/Sprites/Bounce.pb", "sprbou", {{8, 1}, {9, 1}, {10, 1}, {16, 1}, {17, 1}, {18, 1}}},
      // The file name's run, not the folder's letters.
      {"ListEx/ListExModule.pbi", "lstex", {{7, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}},
      // Each Chinese character three bytes; the Cyrillic ones two.
      {u8"模块/网络/服务器.pb", u8"服务", {{14, 3}, {17, 3}}},
      {u8"Окна/ГлавноеОкно.pb", u8"окно", {{23, 2}, {25, 2}, {27, 2}, {29, 2}}},
      // A decomposed é is its letter and its mark.
      {u8"De\u0301placer.pb", u8"dé", {{0, 1}, {1, 3}}},
      {u8"De\u0301placer.pb", "dp", {{0, 1}, {4, 1}}},
      // A mark that composes with nothing, a byte that is not UTF-8: each character on its own.
      {u8"Fa\u0301q\u0301.pb", u8"áq", {{1, 3}, {4, 3}}},
      {"\xFF" u8"Окно.pb", u8"окно", {{1, 2}, {3, 2}, {5, 2}, {7, 2}}},
      {"Bounce.pb", "xyz", {}},
      {"Bounce.pb", "", {}},
  };
  for (const Case& c : cases) {
    const std::vector<TextRange> ranges = MatchedRanges(c.path, FuzzyQuery(c.query));
    ASSERT_EQ(ranges.size(), c.ranges.size()) << c.path << " / " << c.query;
    for (size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i].start, c.ranges[i].start) << c.path << " / " << c.query << " #" << i;
      EXPECT_EQ(ranges[i].length, c.ranges[i].length) << c.path << " / " << c.query << " #" << i;
    }
  }
}
