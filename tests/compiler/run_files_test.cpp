// Which entries go beside a template into its working folder, and what a run tells the user.
#include <gtest/gtest.h>

#include "compiler/run_files.h"

namespace {

using Names = std::vector<std::string>;

// Folders are entries of size 0 whose names end in '/'. The order matters, since files taken from
// the folder are expected in the order they have here. Names are written with '/', while the
// results have '\\'.
const std::vector<ArchiveFile> Framework = {
    {"Modules/", 0, {}},
    {"Modules/Base.pbi", 100, {}},
    {"Gadgets/ListEx/", 0, {}},
    {"Gadgets/ListEx/Example.pb", 100, {}},
    {"Gadgets/ListEx/ListEx.pbi", 100, {}},
    {"Gadgets/ListEx/Images/x.png", 1000, {}},
    {"Gadgets/ListEx/images/X.PNG", 1000, {}},  // the same file for Windows
    {"Gadgets/ListEx/__MACOSX/._x.png", 10, {}},
    {"Gadgets/ListEx/._Example.pb", 10, {}},
    {"Gadgets/ListExtra/Other.pb", 100, {}},  // a folder whose name only begins alike
    {"Gadgets/Top.pb", 100, {}},
    {"Gadgets/ListEx/../../Evil.pb", 5, {}},
    {"Gadgets/ListEx/aux.txt", 5, {}},
    {"Gadgets/ListEx/C:Stream", 5, {}},
};

}  // namespace

// The included names keep the order they are given in. ListEx.pbi also lies in the template's
// folder but is not added again, and Example.pb is left out as the template itself.
TEST(ChooseRunFiles, IncludedFirstThenTheTemplatesFolderAndItsSubFolders) {
  const RunFiles files =
      ChooseRunFiles("Gadgets\\ListEx\\Example.pb", {"Gadgets\\ListEx\\ListEx.pbi", "Modules\\Base.pbi"}, Framework);
  EXPECT_EQ(files.Names, (Names{"Gadgets\\ListEx\\ListEx.pbi", "Modules\\Base.pbi", "Gadgets\\ListEx\\Images\\x.png"}));
  // Counts the names at the front of the list that came from the includes; those after them came
  // from the folder.
  EXPECT_EQ(files.Included, 2u);
  EXPECT_FALSE(files.LimitReached);
}

// Included names that cannot be files in the working folder are refused like the folder's.
TEST(ChooseRunFiles, NamesThatWouldLeaveTheFolderAreRefused) {
  const RunFiles files = ChooseRunFiles("Gadgets/ListEx/Example.pb",
                                        {"..\\Up.pbi", "Mod\\nul.pbi", "\\Root.pbi", "D:\\x.pbi", "Ok.pbi"}, Framework);
  // Ok.pbi has no entry in Framework and is still taken: included names are checked for their
  // form, not looked up in the list.
  EXPECT_EQ(files.Names, (Names{"Ok.pbi", "Gadgets\\ListEx\\ListEx.pbi", "Gadgets\\ListEx\\Images\\x.png"}));
  EXPECT_EQ(files.Included, 1u);
}

// A template at the archive's root has the whole archive for its folder.
TEST(ChooseRunFiles, TemplateAtTheRootTakesTheWholeArchive) {
  const RunFiles files = ChooseRunFiles("Gadgets/Top.pb", {}, Framework);
  EXPECT_EQ(files.Names, (Names{"Gadgets\\ListEx\\Example.pb", "Gadgets\\ListEx\\ListEx.pbi",
                                "Gadgets\\ListEx\\Images\\x.png", "Gadgets\\ListExtra\\Other.pb"}));
  // The six are Base.pbi, Example.pb, ListEx.pbi, one x.png, Other.pb and Gadgets/Top.pb. The Mac
  // side files, the second spelling of the picture and the three unusable names drop out.
  EXPECT_EQ(ChooseRunFiles("Top.pb", {}, Framework).Names.size(), 6u);
}

// The folder's files stop at the first that does not fit. With 1,100 bytes the two sources take
// 200 and x.png would make 1,200; Other.pb, with 100 bytes, would still fit but comes later and is
// not taken. In the third case the limit falls among the included names: the first stays in the
// list, yet Included is 0.
TEST(ChooseRunFiles, LimitsStopTheFolderButKeepWhatFits) {
  struct Case {
    RunLimits limits;
    Names included;
    Names expected;
    size_t includedCount;
  } cases[] = {
      {{2, 1u << 20}, {}, {"Gadgets\\ListEx\\Example.pb", "Gadgets\\ListEx\\ListEx.pbi"}, 0},
      {{10, 1100}, {}, {"Gadgets\\ListEx\\Example.pb", "Gadgets\\ListEx\\ListEx.pbi"}, 0},  // x.png would pass 1,100 bytes
      {{1, 1u << 20}, {"Modules/Base.pbi", "Gadgets/ListEx/ListEx.pbi"}, {"Modules\\Base.pbi"}, 0},
      {{2, 1u << 20}, {"Modules/Base.pbi"}, {"Modules\\Base.pbi", "Gadgets\\ListEx\\Example.pb"}, 1},
  };
  for (const Case& c : cases) {
    const RunFiles files = ChooseRunFiles("Gadgets/Top.pb", c.included, Framework, c.limits);
    EXPECT_EQ(files.Names, c.expected) << c.limits.MaxFiles << " files, " << c.limits.MaxBytes << " bytes";
    EXPECT_EQ(files.Included, c.includedCount);
    EXPECT_TRUE(files.LimitReached);
  }
}

// One RunFiles is changed step by step, so each text builds on the state before it. Folders are
// shown with '/', no included files means no "with" part, and 32u << 20 bytes are shown as 32 MB.
TEST(CompilingText, NamesTheTemplateTheIncludedFilesAndTheLimit) {
  RunFiles files;
  const RunLimits limits{1000, 32u << 20};
  EXPECT_EQ(CompilingText("Gadgets\\ListEx\\Example.pb", files, limits), "Compiling 'Gadgets/ListEx/Example.pb'");
  files.Included = 1;
  EXPECT_EQ(CompilingText("A.pb", files, limits), "Compiling 'A.pb' with 1 included file");
  files.Included = 3;
  EXPECT_EQ(CompilingText("A.pb", files, limits), "Compiling 'A.pb' with 3 included files");
  files.LimitReached = true;
  EXPECT_EQ(CompilingText("A.pb", files, limits),
            "Compiling 'A.pb' with 3 included files (files of its folder left out beyond 1,000 files or 32 MB)");
}

TEST(TemplateErrorLine, OnlyALineOfTheTemplateItself) {
  const std::pair<const char*, int> cases[] = {
      {"Error: Line 12 - Syntax error.", 12},
      {"Error: Line 1 - File not found: Modules\\Gone.pbi.", 1},
      {"Error: Line 3 in Modules\\A.pbi - File not found: Modules\\B.pbi.", 0},
      {"Error: Line  - nothing", 0},
      {"Error: Line 7", 0},
      {"Error: Syntax error", 0},
      {"Note: Line 4 - x", 0},
      {"Error: Line 99999999999999999999 - too long", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TemplateErrorLine(c.first), c.second) << c.first;
}

TEST(WithoutFolder, EveryOccurrenceGoes) {
  EXPECT_EQ(WithoutFolder("Error: Line 2 in C:\\T\\Files\\M\\A.pbi - File not found: C:\\T\\Files\\M\\B.pbi.",
                          "C:\\T\\Files\\"),
            "Error: Line 2 in M\\A.pbi - File not found: M\\B.pbi.");
  EXPECT_EQ(WithoutFolder("Error: Line 1 - x", ""), "Error: Line 1 - x");
}
