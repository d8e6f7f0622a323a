// The open dialogs' rules without a dialog: the filter pairs, where a dialog starts, and which
// folders the archive dialog's folder button tries. (The dialogs themselves are driven by the
// Options window's tests and the end-to-end tests of the main window.)
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/open_file_dialog.h"
#include "support/test_folder.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(OpenDialogFilter, PairsOfNameAndPattern) {
  EXPECT_EQ(FilterPairs(ArchiveFilterPairs), (Pairs{{"Archives (*.zip)", "*.zip"}, {"All files (*.*)", "*.*"}}));
  EXPECT_EQ(FilterPairs("Schemes|*.prefs;*.txt"), (Pairs{{"Schemes", "*.prefs;*.txt"}}));  // no closing bar
  EXPECT_EQ(FilterPairs("Schemes|*.prefs|Lonely|"), (Pairs{{"Schemes", "*.prefs"}}));
  EXPECT_EQ(FilterPairs(""), Pairs{});
  EXPECT_EQ(DialogFilter("A|*.a|"), std::string("A\0*.a\0", 6));
}

// A dialog opens at the folder a value names, or at the nearest one above it that exists.
TEST(OpenDialogStart, NearestExistingFolder) {
  TestFolder folder;
  const std::string base = folder / "Start";  // Start\Sub exists, with a file in it
  ASSERT_TRUE(CreateDirectoryW(Wide(base).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(Wide(base + "\\Sub").c_str(), nullptr));
  WriteFileBytes(base + "\\Sub\\Last.zip", "PK");
  struct Case {
    std::string value, expected;
  };
  for (const Case& c : {Case{base + "\\Sub", base + "\\Sub"}, Case{base + "\\Sub\\\\", base + "\\Sub"},
                        Case{base + "\\Sub\\Last.zip", base + "\\Sub"},
                        Case{base + "\\Gone\\Older\\", base}, Case{base + "\\Gone\\x.zip", base},
                        Case{"C:\\", "C:\\"}, Case{"C:\\\\", "C:\\"}, Case{"Q:\\Nowhere\\", ""}, Case{"", ""},
                        Case{"bare name", ""}})
    EXPECT_EQ(NearestExistingFolder(c.value), c.expected) << c.value;
}

// The folder button tries what the user typed (whole, or in the folder browsed), the selected
// item when it lies in the folder browsed, then the folder browsed.
TEST(OpenDialogFolderButton, CandidatesInOrder) {
  using List = std::vector<std::string>;
  struct Case {
    const char* browsed;
    const char* typed;
    const char* selected;
    List expected;
  };
  const Case cases[] = {
      {"C:\\T", "", "", {"C:\\T"}},
      {"C:\\T\\", "", "", {"C:\\T"}},
      {"C:\\T", "Lib", "", {"C:\\T\\Lib", "C:\\T"}},
      {"C:\\T", "  \"Lib\\Deep\" ", "", {"C:\\T\\Lib\\Deep", "C:\\T"}},
      {"C:\\", "Lib", "", {"C:\\Lib", "C:\\"}},
      {"C:\\T", "D:\\Other", "", {"D:\\Other", "C:\\T"}},
      {"C:\\T", "\\\\server\\share\\Set", "", {"\\\\server\\share\\Set", "C:\\T"}},
      {"C:\\T", "\\Root", "", {"C:\\Root", "C:\\T"}},
      {"C:\\T", "..\\Up", "", {"C:\\T\\..\\Up", "C:\\T"}},
      {"C:\\T", "", "C:\\T\\Lib", {"C:\\T\\Lib", "C:\\T"}},
      {"C:\\T", "", "c:/t/Lib", {"c:/t/Lib", "C:\\T"}},      // the same folder written otherwise
      {"C:\\T", "", "C:\\Elsewhere\\Lib", {"C:\\T"}},         // left from a folder browsed before
      {"C:\\T", "", "C:\\T\\Lib\\Deeper", {"C:\\T"}},
      {"C:\\T", "One.zip", "C:\\T\\One.zip", {"C:\\T\\One.zip", "C:\\T\\One.zip", "C:\\T"}},
      {"", "Lib", "C:\\T\\Lib", {}},                           // a place that is no folder of files
      {"", "C:\\Whole", "", {"C:\\Whole"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FolderButtonCandidates(c.browsed, c.typed, c.selected), c.expected)
        << c.browsed << " | " << c.typed << " | " << c.selected;
}

}  // namespace
