// The archive's search (ArchiveSearch over the archive's own catalogue) on fixture archives:
// scopes, letter case, the template rule, UTF-8 templates, order, unreadable entries and
// archives. Code pages: ANSI 1252, OEM 437 (Wine's defaults).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_search.h"
#include "archive/zip_template_source.h"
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

class TemplateSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive = folder / "templates.zip";
    zipfix::Write(archive, FixtureEntries());
  }
  Names Search(const std::string& text, bool caseSensitive, bool namesOnly) const {
    return SearchIn(archive, text, caseSensitive, namesOnly);
  }
  static Names SearchIn(const std::string& path, const std::string& text, bool caseSensitive, bool namesOnly) {
    SearchRequest request;
    request.Text = text;
    request.CaseSensitive = caseSensitive;
    request.NamesOnly = namesOnly;
    Names names;
    for (const SearchHit& hit : SearchTemplates(ZipTemplateSource(path), request)) names.push_back(hit.Entry.Name);
    return names;
  }
  TestFolder folder;
  std::string archive;
};

}  // namespace

TEST_F(TemplateSearchTest, NamesOnly) {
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

TEST_F(TemplateSearchTest, WholeText) {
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

TEST_F(TemplateSearchTest, TemplatesMarkedAsUtf8AndAccents) {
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

TEST_F(TemplateSearchTest, UnreadableAndEmptyArchives) {
  WriteFileBytes(folder / "garbage.zip", "PK not really");
  zipfix::Write(folder / "empty.zip", {});
  for (const char* name : {"missing.zip", "garbage.zip", "empty.zip"})
    for (bool namesOnly : {true, false}) EXPECT_EQ(SearchIn(folder / name, "move", false, namesOnly), Names{}) << name;
}

TEST_F(TemplateSearchTest, EntriesThatCannotBeReadAreNotFound) {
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
TEST_F(TemplateSearchTest, TemplatesFailingTheirCrcAreNotFound) {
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
TEST_F(TemplateSearchTest, EntryClaimingFourGigabytesIsSearched) {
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
// unknown"): the walk goes on past the stated count.
TEST_F(TemplateSearchTest, RecordsBeyondTheStatedCountAreSearched) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < 65600; ++i) entries.push_back(zipfix::Stored("n" + std::to_string(i), ""));
  entries.push_back(zipfix::Stored("Last.pb", "x"));
  zipfix::Options options;
  options.statedCount = 0xFFFF;
  zipfix::Write(archive, entries, options);
  EXPECT_EQ(Search("last", false, true), Names{"Last.pb"});
  EXPECT_EQ(Search("x", true, false), Names{"Last.pb"});
}
