// SearchArchive over fixture archives: scopes, letter case, the template rule, UTF-8
// templates, order, unreadable entries and archives, and the progress it tells.
// Code pages: ANSI 1252, OEM 437 (Wine's defaults).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeview/search.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

using Names = std::vector<std::string>;

// Central-directory order is the order of this list.
std::vector<zipfix::Entry> FixtureEntries() {
  using zipfix::Deflated;
  using zipfix::Stored;
  return {
      // Not in name order: results keep the central directory's order.
      Stored("Tools/Move.pb", "Procedure Move()\r\nEndProcedure\r\n"),
      zipfix::Folder("Demos/"),
      Deflated("Demos/Sprites/Move.pb", "; move a sprite\r\nOpenWindow(0, 0, 0, 320, 200, \"Move\")\r\n"),
      Stored("Demos/Window.pb", "If OpenWindow(0, 0, 0, 100, 100, \"x\")\r\n  ; the window is\r\n  ; open\r\nEndIf\r\n"),
      Stored("Readme.txt", "OpenWindow move window open"),
      Stored("Empty.pb", ""),
      Stored("Upper/TEST.PB", "WINDOW OPEN"),
      Deflated("Utf8/Marked.pbi", "\xEF\xBB\xBF; caf\xC3\xA9 cr\xC3\xA8me window open\r\n"),
      Stored("Accents/\x90t\x82.pb", "; Caf\xC9\r\n"),  // name stored in OEM: "Été.pb"; text in 1252
      [] {
        zipfix::Entry broken = Deflated("Broken.pb", std::string(4000, 'x') + " window open " + std::string(4000, 'y'));
        broken.corruptData = true;
        return broken;
      }(),
      Deflated("Lib/Big.pbi", std::string(200000, ' ') + "OpenWindow\r\n" + std::string(100000, '-') + "open"),
  };
}

class SearchArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive = folder / "templates.zip";
    zipfix::Write(archive, FixtureEntries());
  }
  Names Search(const std::string& text, bool caseSensitive, bool namesOnly) {
    int count = SearchArchive(archive, text, caseSensitive, namesOnly);
    EXPECT_EQ(count, static_cast<int>(SearchResults.size()));
    Names names;
    for (const EntryRef& result : SearchResults) names.push_back(result.Name);
    return names;
  }
  TestFolder folder;
  std::string archive;
};

}  // namespace

namespace {

struct ProgressCall {
  SearchStage stage;
  int percent;
};
using ProgressCalls = std::vector<ProgressCall>;

// The progress calls of one search.
ProgressCalls ProgressOf(const std::string& archive, const std::string& text, bool namesOnly) {
  ProgressCalls calls;
  SearchArchive(archive, text, false, namesOnly, [&calls](SearchStage stage, int percent) { calls.push_back({stage, percent}); });
  return calls;
}

}  // namespace

TEST_F(SearchArchiveTest, NamesOnly) {
  EXPECT_EQ(Search("move", false, true), (Names{"Tools\\Move.pb", "Demos\\Sprites\\Move.pb"}));
  EXPECT_EQ(Search("sprites", false, true), Names{});
  EXPECT_EQ(Search("Move", true, true), (Names{"Tools\\Move.pb", "Demos\\Sprites\\Move.pb"}));
  EXPECT_EQ(Search("move", true, true), Names{});
  EXPECT_EQ(Search("test", false, true), Names{"Upper\\TEST.PB"});
  EXPECT_EQ(Search("readme", false, true), Names{}) << "not a template";
  EXPECT_EQ(Search("empty", false, true), Names{}) << "no bytes";
  // An accented capital finds its small letter in names, not case sensitive only.
  EXPECT_EQ(Search("\xC3\xA9t\xC3\xA9", false, true), Names{"Accents\\\xC3\x89t\xC3\xA9.pb"});
  EXPECT_EQ(Search("\xC3\xA9t\xC3\xA9", true, true), Names{});
}

TEST_F(SearchArchiveTest, WholeText) {
  // Both words inside one ("OpenWindow") count as well.
  EXPECT_EQ(Search("window open", false, false),
            (Names{"Demos\\Sprites\\Move.pb", "Demos\\Window.pb", "Upper\\TEST.PB", "Utf8\\Marked.pbi", "Lib\\Big.pbi"}));
  EXPECT_EQ(Search("open window", true, false), (Names{"Demos\\Window.pb", "Utf8\\Marked.pbi"}));
  EXPECT_EQ(Search("WINDOW", true, false), Names{"Upper\\TEST.PB"});
  EXPECT_EQ(Search("sprite OpenWindow", false, false), Names{"Demos\\Sprites\\Move.pb"});
  EXPECT_EQ(Search("procedure", false, false), Names{"Tools\\Move.pb"});
  // Whole text looks at the text, not at the name.
  EXPECT_EQ(Search("Upper", false, false), Names{});
}

TEST_F(SearchArchiveTest, TemplatesMarkedAsUtf8AndAccents) {
  for (bool caseSensitive : {false, true}) {
    EXPECT_EQ(Search("cr\xC3\xA8me caf\xC3\xA9", caseSensitive, false), Names{"Utf8\\Marked.pbi"});
    EXPECT_EQ(Search("\xEF\xBB\xBF", caseSensitive, false), Names{});
  }
  // Accented letters fold as A-Z do: Été.pb holds "CafÉ" in code page 1252, Marked.pbi "café".
  const Names both = {"Utf8\\Marked.pbi", "Accents\\\xC3\x89t\xC3\xA9.pb"};
  EXPECT_EQ(Search("caf\xC3\xA9", false, false), both);
  EXPECT_EQ(Search("CAF\xC3\x89", false, false), both);
  EXPECT_EQ(Search("caf\xC3\xA9", true, false), Names{"Utf8\\Marked.pbi"});
  EXPECT_EQ(Search("Caf\xC3\x89", true, false), Names{"Accents\\\xC3\x89t\xC3\xA9.pb"});
}

TEST_F(SearchArchiveTest, ProgressRisesFromOpenedToDone) {
  for (bool namesOnly : {true, false}) {
    ProgressCalls calls = ProgressOf(archive, "move", namesOnly);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().stage, SearchStage::Opened);
    EXPECT_EQ(calls[1].stage, SearchStage::Walking);
    EXPECT_EQ(calls[1].percent, 0);
    EXPECT_EQ(calls.back().stage, SearchStage::Done);
    EXPECT_EQ(calls.back().percent, 100);
    for (size_t i = 2; i + 1 < calls.size(); ++i) {
      EXPECT_EQ(calls[i].stage, SearchStage::Walking) << "call " << i;
      EXPECT_LT(calls[i - 1].percent, calls[i].percent) << "call " << i;
      EXPECT_LE(calls[i].percent, 100);
    }
  }
}

TEST_F(SearchArchiveTest, UnreadableAndEmptyArchives) {
  SearchResults = {EntryRef{"stale"}};
  EXPECT_EQ(SearchArchive(folder / "missing.zip", "move", false, true), 0);
  EXPECT_TRUE(SearchResults.empty());
  EXPECT_TRUE(ProgressOf(folder / "missing.zip", "move", true).empty());

  WriteFileBytes(folder / "garbage.zip", "PK not really");
  EXPECT_EQ(SearchArchive(folder / "garbage.zip", "move", false, true), 0);
  EXPECT_TRUE(ProgressOf(folder / "garbage.zip", "move", true).empty());

  zipfix::Write(folder / "empty.zip", {});
  EXPECT_EQ(SearchArchive(folder / "empty.zip", "move", false, false), 0);
  ProgressCalls calls = ProgressOf(folder / "empty.zip", "move", false);
  ASSERT_EQ(calls.size(), 1u) << "opened, and no walk";
  EXPECT_EQ(calls[0].stage, SearchStage::Opened);
}

TEST_F(SearchArchiveTest, EntriesThatCannotBeReadAreNotFound) {
  std::vector<zipfix::Entry> entries = {zipfix::Stored("Good.pb", "window open")};
  zipfix::Entry huge = zipfix::Stored("Huge.pb", "window open");
  huge.claimedSize = 0xFFFFFFF0u;  // a size no buffer can take
  entries.push_back(huge);
  zipfix::Entry method = zipfix::Stored("Method.pb", "window open");
  method.claimedMethod = 12;  // bzip2: not readable here
  entries.push_back(method);
  zipfix::Write(archive, entries);
  EXPECT_EQ(Search("window", false, false), Names{"Good.pb"});
  // Names alone are still found.
  EXPECT_EQ(Search(".pb", false, true), (Names{"Good.pb", "Huge.pb", "Method.pb"}));
}

// A template whose bytes do not match its CRC is not found, whether libdeflate or minizip reads it.
TEST_F(SearchArchiveTest, TemplatesFailingTheirCrcAreNotFound) {
  const std::string text = "If OpenWindow(0, 0, 0, 100, 100, \"crc\")\r\n" + std::string(3000, ';');
  auto damaged = [&](zipfix::Entry entry) {
    entry.badCrc = true;
    return entry;
  };
  zipfix::Write(archive, {zipfix::Deflated("Good.pb", text), damaged(zipfix::Deflated("Deflated.pb", text)),
                          damaged(zipfix::Stored("Stored.pb", text))});
  EXPECT_EQ(Search("openwindow crc", false, false), Names{"Good.pb"});
  EXPECT_EQ(Search("OpenWindow", true, false), Names{"Good.pb"});
  EXPECT_EQ(Search("nowhere", true, false), Names{});
}

// A central record claiming 4 GiB (0xFFFFFFFF, no ZIP64 field) for 166 bytes of data is searched
// like any other template; its CRC still counts.
TEST_F(SearchArchiveTest, EntryClaimingFourGigabytesIsSearched) {
  std::string text = "If OpenWindow(0, 0, 0, 100, 100, \"claim\")\r\n";
  while (text.size() < 166) text += "; more\r\n";
  text.resize(166);
  zipfix::Entry claim = zipfix::Deflated("Claims/Huge.pb", text);
  claim.claimedSize = 0xFFFFFFFF;
  zipfix::Entry badCrc = zipfix::Deflated("Claims/BadCrc.pb", text);
  badCrc.claimedSize = 0xFFFFFFFF;
  badCrc.badCrc = true;
  zipfix::Write(archive, {claim, badCrc});
  EXPECT_EQ(Search("openwindow claim", false, false), Names{"Claims\\Huge.pb"});
  EXPECT_EQ(Search("OpenWindow", true, false), Names{"Claims\\Huge.pb"});
}

// More central-directory records than the end record states (65535 is read as "count
// unknown"): the walk goes on past the stated count, and the bar still stops at 100.
TEST_F(SearchArchiveTest, ProgressNeverPassesOneHundred) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < 65600; ++i) entries.push_back(zipfix::Stored("n" + std::to_string(i), ""));
  entries.push_back(zipfix::Stored("Last.pb", "x"));
  zipfix::Options options;
  options.statedCount = 0xFFFF;
  zipfix::Write(archive, entries, options);
  EXPECT_EQ(Search("last", false, true), Names{"Last.pb"});
  ProgressCalls calls = ProgressOf(archive, "last", true);
  ASSERT_FALSE(calls.empty());
  for (const ProgressCall& call : calls) ASSERT_LE(call.percent, 100);
}
