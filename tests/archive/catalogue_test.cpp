// An archive's catalogue: the template rule, the order, the tree plan.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive/catalogue.h"
#include "archive/template_names.h"
#include "archive/zip_archive.h"
#include "platform/code_pages.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

using zipfix::Folder;
using zipfix::Stored;

namespace {

// Entries keep the order of the paths and all get size 1, so what the tests see afterwards comes
// from the sort or the plan, not from the sizes. No archive is opened.
std::vector<CatalogueEntry> Catalogue(const std::vector<std::string>& paths) {
  std::vector<CatalogueEntry> catalogue;
  for (const std::string& path : paths) catalogue.push_back(MakeCatalogueEntry(path, 1));
  return catalogue;
}

// Sends the paths through Catalogue and SortCatalogue and hands back only each entry's Path, so
// that a test can compare plain strings. Byte order applies unless the caller asks for Explorer's.
std::vector<std::string> SortedPaths(std::vector<std::string> paths, TreeOrder order = TreeOrder::Bytes) {
  std::vector<CatalogueEntry> catalogue = Catalogue(paths);
  SortCatalogue(catalogue, order);
  std::vector<std::string> sorted;
  for (const CatalogueEntry& entry : catalogue) sorted.push_back(entry.Path);
  return sorted;
}

// Sorts before planning, so an expected plan depends on SortCatalogue as well as PlanTree: a
// change in either order shows up in the plan tests.
std::vector<TreeNodePlan> Plan(const std::vector<std::string>& paths, TreeOrder order = TreeOrder::Bytes) {
  std::vector<CatalogueEntry> catalogue = Catalogue(paths);
  SortCatalogue(catalogue, order);
  return PlanTree(catalogue);
}

TEST(CatalogueTest, TemplateRule) {
  struct Case { std::string name; uint32_t size; bool kept; };
  // The extension is .pb or .pbi in any letter case, and a bare "pb" has none. A size of 0 or a
  // trailing separator rules an entry out. The largest 32-bit size is still kept, and so are names
  // of 256 and 604 characters: neither sets a limit.
  for (const Case& c : {Case{"MAIN.PB", 1, true}, Case{"lib.Pbi", 5, true}, Case{"d\\x.pB", 9, true},
                        Case{"x.pbw", 9, false}, Case{"x.pb.bak", 9, false}, Case{"x.txt", 9, false},
                        Case{"pb", 9, false}, Case{"Empty.pb", 0, false}, Case{"a.pb\\", 9, false},
                        Case{"\\rooted.pb", 9, true}, Case{"huge.pb", 0xFFFFFFFF, true},
                        Case{std::string(253, 'a') + ".pb", 1, true}, Case{std::string(600, 'a') + ".pbi", 1, true},
                        // macOS's metadata: in a __MACOSX folder at any depth, or named "._<name>"
                        Case{"__MACOSX/Lib/._x.pb", 9, false}, Case{"Lib\\__MACOSX\\x.pb", 9, false},
                        Case{"Lib/._x.pb", 9, false}, Case{"._x.pbi", 9, false}, Case{"__MACOSX_old/x.pb", 9, true},
                        Case{"Lib._x/x.pb", 9, true}, Case{"a._x.pb", 9, true}, Case{"_MACOSX/x.pb", 9, true}}) {
    // Only the name and the size are filled in, so the verdict must follow from these two fields.
    EntryInfo info;
    info.Name = c.name;
    info.UncompressedSize = c.size;
    EXPECT_EQ(IsTemplateEntry(info), c.kept) << c.name;
  }
}

// The walk keeps the templates in directory order, each with its stated size and a place that
// leads back to it.
TEST(CatalogueTest, ReadCatalogueKeepsTemplatesWithTheirPlaces) {
  TestFolder folder;
  const std::string path = folder / "t.zip";
  // Six entries, two kept: readme.txt has the wrong extension, Lib/ is a folder, Zero.pb is empty
  // and the last one is macOS metadata.
  zipfix::Write(path, {Stored("b.pb", "bb"), Stored("readme.txt", "r"), Folder("Lib/"), Stored("Lib/a.pbi", "aaa"),
                       Stored("Zero.pb", ""), Stored("__MACOSX/._b.pb", "mac")});
  ZipArchive zip;
  ASSERT_TRUE(zip.Open(path));
  std::vector<CatalogueEntry> catalogue = ReadCatalogue(zip);
  ASSERT_EQ(catalogue.size(), 2u);
  EXPECT_EQ(catalogue[0].Path, "b.pb");
  // The stored '/' arrives as '\', the separator that the depth and the tree plan are counted by.
  EXPECT_EQ(catalogue[1].Path, "Lib\\a.pbi");
  EXPECT_EQ(catalogue[1].Size, 3u);
  EXPECT_EQ(catalogue[1].Depth, 1);
  for (const CatalogueEntry& entry : catalogue) {
    ASSERT_TRUE(entry.Place.Known) << entry.Path;
    // The wrong name is tried first, at a place that is right: the place alone must not be enough.
    // The same place with the entry's own name then succeeds and makes that entry current, which
    // is what GetEntryInfo reads below.
    ASSERT_EQ(zip.LocateEntry(EntryRef("none", entry.Place)), ArchiveEndOfList) << entry.Path;  // name must agree
    ASSERT_EQ(zip.LocateEntry(EntryRef(entry.Path, entry.Place)), ArchiveOk) << entry.Path;
    EntryInfo info;
    ASSERT_EQ(zip.GetEntryInfo(info), ArchiveOk);
    EXPECT_EQ(info.Name, entry.Path);
  }
}

TEST(CatalogueTest, DepthCountsSeparators) {
  EXPECT_EQ(MakeCatalogueEntry("Main.pb", 3).Depth, 0);
  EXPECT_EQ(MakeCatalogueEntry("Graphics\\Lib\\Draw.pbi", 3).Depth, 2);
}

TEST(CatalogueTest, RootFirstThenUnsignedByteOrder) {
  // By bytes alone 'A' would come before 'Z'; the path without a folder wins nevertheless.
  EXPECT_EQ(SortedPaths({"Alpha\\a.pb", "Zeta.pb"}), (std::vector<std::string>{"Zeta.pb", "Alpha\\a.pb"}));
  EXPECT_EQ(SortedPaths({"about.pb", "Main.PB"}), (std::vector<std::string>{"Main.PB", "about.pb"}));
  // Whole paths are compared, not folder by folder: '2' (0x32) sorts before '\' (0x5C), so Demo2
  // comes ahead of Demo.
  EXPECT_EQ(SortedPaths({"Demo\\b.pb", "Demo2\\a.pb"}), (std::vector<std::string>{"Demo2\\a.pb", "Demo\\b.pb"}));
  // 0xE9 follows 'z' (0x7A) only when bytes count as unsigned; as a signed char it would be -23
  // and come first.
  EXPECT_EQ(SortedPaths({"\xE9t\xE9.pb", "zoo.pb", "Zoo.pb"}),
            (std::vector<std::string>{"Zoo.pb", "zoo.pb", "\xE9t\xE9.pb"}));
}

// Names are ordered by their UTF-8 bytes. For names of ASCII and Latin-1 letters that is the
// order their bytes in code page 1252 gave: compared on many names made of such letters.
TEST(CatalogueTest, Utf8OrderKeepsTheOrderOfAsciiAndLatinLetters) {
  // The non-ASCII bytes all lie in 0xC0 to 0xFF, which code page 1252 maps to U+00C0 to U+00FF.
  // UTF-8 writes those as 0xC3 and a rising second byte, so both encodings sort alike. The 12
  // pieces must match the "% 12" below.
  const char* const letters[] = {"a", "Z", "~", " ", "\\", "\xE9", "\xC9", "\xFF", "\xC0", "\xDF", "\xF1", "\xD6"};
  unsigned seed = 2024;
  // A fixed seed gives the same names on each run, so a failure can be repeated. The shift drops
  // the low bits, which repeat after very few steps in a generator of this kind.
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  std::vector<std::string> ansi;
  for (int i = 0; i < 400; ++i) {
    std::string name;
    for (unsigned n = 1 + next() % 5; n > 0; --n) name += letters[next() % 12];
    // Keeps the last part of the path from being a bare ".pb": "a\" becomes "a\x.pb". A leading
    // separator stays where it is.
    if (name.front() == '\\' || name.back() == '\\') name += "x";
    ansi.push_back(name + ".pb");
  }
  std::vector<std::string> utf8;
  for (const std::string& name : ansi) utf8.push_back(FromCodePage(name, 1252));
  std::vector<std::string> oldOrder;
  // Here the code page 1252 bytes are sorted first and converted afterwards; the other list was
  // converted first and is sorted in the comparison. Equal results mean the conversion leaves the
  // order alone.
  for (const std::string& name : SortedPaths(ansi)) oldOrder.push_back(FromCodePage(name, 1252));
  EXPECT_EQ(SortedPaths(utf8), oldOrder);
}

TEST(CatalogueTest, PlanSharesLeadingFolders) {
  // Each node is a text and its depth. After x.pb at depth 3 the plan steps back to y.pb at depth
  // 2 without repeating Templates or Graphics. Sprites precedes y.pb only because 'S' is a smaller
  // byte than 'y'.
  std::vector<TreeNodePlan> expected = {{"Templates", 0}, {"Graphics", 1}, {"Sprites", 2}, {"x.pb", 3},
                                        {"y.pb", 2},       {"Network", 1},  {"Client", 2},  {"z.pb", 3}};
  EXPECT_EQ(Plan({"Templates\\Network\\Client\\z.pb", "Templates\\Graphics\\y.pb",
                  "Templates\\Graphics\\Sprites\\x.pb"}),
            expected);
  // Folders are shared only when their letter case agrees too.
  EXPECT_EQ(Plan({"Demo\\a.pb", "demo\\b.pb"}),
            (std::vector<TreeNodePlan>{{"Demo", 0}, {"a.pb", 1}, {"demo", 0}, {"b.pb", 1}}));
  // Two entries with one path share the folder but keep a node each, so neither drops out of the
  // tree.
  EXPECT_EQ(Plan({"d\\Same.pb", "d\\Same.pb"}),
            (std::vector<TreeNodePlan>{{"d", 0}, {"Same.pb", 1}, {"Same.pb", 1}}));
  EXPECT_TRUE(Plan({}).empty());
}

// Explorer's order, on the names users met out of order: numbers by value, letter case ignored,
// digits and punctuation before letters, accented letters beside their base letter.
TEST(CatalogueTest, ExplorerOrderComparesAsExplorerDoes) {
  struct Case { std::vector<std::string> names, sorted; };
  // The literal is split because "\x9C" followed by 'b' would be read as one longer hex escape.
  const std::string uebungen = "\xC3\x9C" "bungen";  // Übungen
  // Where names compare equal, their bytes decide. X9, x009, x09 and x9 all hold the value 9, so
  // 'X' (0x58) goes before 'x' (0x78) and '0' before '9'; x10 follows by value. LibA precedes Liba
  // for the same reason.
  for (const Case& c : std::vector<Case>{
           {{"148.pb", "14.pb", "150.pb", "15.pb", "161.pb", "99.pb", "2.pb"},
            {"2.pb", "14.pb", "15.pb", "99.pb", "148.pb", "150.pb", "161.pb"}},
           {{"Lib-old", "Lib2", "LibA", "Lib", "Lib_", "Liba"}, {"Lib", "Lib2", "Lib-old", "Lib_", "LibA", "Liba"}},
           {{"Zubeh\xC3\xB6r.pb", uebungen + ".pb", "Tips & Tricks.pb", "alpha.pb"},
            {"alpha.pb", "Tips & Tricks.pb", uebungen + ".pb", "Zubeh\xC3\xB6r.pb"}},
           {{"x10.pb", "x9.pb", "x09.pb", "X9.pb", "x009.pb"}, {"X9.pb", "x009.pb", "x09.pb", "x9.pb", "x10.pb"}},
       })
    EXPECT_EQ(SortedPaths(c.names, TreeOrder::Explorer), c.sorted) << c.sorted.front();
}

// The order agrees with the system's StrCmpLogicalW (names it holds equal: by their bytes) on
// names made of digits, punctuation, letters in both cases and several scripts.
TEST(CatalogueTest, ExplorerOrderAgreesWithStrCmpLogicalW) {
  // No piece holds a separator, so every name lies at the root and the folder rules stay out of
  // the comparison. Digit pieces can join into longer numbers, such as "12" and "007" into 12007.
  const char* const pieces[] = {"a",  "A",  "b",  "Z",  "0",  "7",  "12", "007", " ",  "-",  "_",  ".",
                                "'",  "&",  "(",  "~",  "+",  "\xC3\xA9", "\xC3\x89", "\xC3\xBC", "\xC3\x9C",
                                "\xC3\x9F", "\xD0\xB6", "\xD0\x96", "\xD1\x91", "\xD0\x81", "\xE5\x9B\xBE",
                                "\xCE\xB1", "\xCE\x91", "\xC3\xA6", "\xF0\x9F\x98\x80"};
  const size_t count = sizeof pieces / sizeof pieces[0];
  unsigned seed = 2026;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  std::vector<std::string> names;
  for (int i = 0; i < 600; ++i) {
    std::string name;
    for (unsigned n = 1 + next() % 5; n > 0; --n) name += pieces[next() % count];
    names.push_back(name);
  }
  using LogicalCompare = int(WINAPI*)(const wchar_t*, const wchar_t*);
  // The function is looked up at run time, and the library stays loaded, so the pointer is valid
  // throughout the sort. The step through void* avoids a compiler warning about unlike function
  // types.
  auto strCmpLogicalW = reinterpret_cast<LogicalCompare>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("shlwapi.dll"), "StrCmpLogicalW")));
  ASSERT_NE(strCmpLogicalW, nullptr);
  std::vector<std::string> expected = names;
  // The byte comparison on a tie leaves only identical names equal, so there is exactly one
  // expected list and the input order cannot matter.
  std::stable_sort(expected.begin(), expected.end(), [strCmpLogicalW](const std::string& a, const std::string& b) {
    int logical = strCmpLogicalW(Wide(a).c_str(), Wide(b).c_str());
    return logical != 0 ? logical < 0 : a < b;
  });
  EXPECT_EQ(SortedPaths(names, TreeOrder::Explorer), expected);
}

// Folders before templates at every level; case twins are folders of their own, each with all
// its templates, whatever order the archive holds them in.
TEST(CatalogueTest, ExplorerOrderPutsFoldersFirstAndKeepsCaseTwinsApart) {
  std::vector<std::string> paths = {"Main.pb",       "demo\\a.pb", "Demo\\c.pb", "Demo\\b.pb", "Demo\\Sub\\x.pb",
                                    "about.pb",      "Demo\\B.pb", "\\root.pb",  "Demo\\sub\\y.pb"};
  // "\root.pb" has an empty first part, which is shown as a folder named "\" ahead of the others.
  // Demo and demo differ only in case, so bytes put Demo first; Sub and sub, B.pb and b.pb follow
  // the same rule.
  const std::vector<TreeNodePlan> expected = {
      {"\\", 0},     {"root.pb", 1}, {"Demo", 0}, {"Sub", 1},  {"x.pb", 2},    {"sub", 1},     {"y.pb", 2},
      {"B.pb", 1},   {"b.pb", 1},    {"c.pb", 1}, {"demo", 0}, {"a.pb", 1},    {"about.pb", 0}, {"Main.pb", 0}};
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Plan(paths, TreeOrder::Explorer), expected) << round;
    // Reversing and then rotating by two gives a new input order for the next round; the second
    // one starts with Demo\B.pb.
    std::reverse(paths.begin(), paths.end());
    std::rotate(paths.begin(), paths.begin() + 2, paths.end());
  }
}

TEST(CatalogueTest, TreeOrderSetting) {
  EXPECT_EQ(TreeOrderOfSetting(1), TreeOrder::Bytes);
  // Zero, negative and unknown values are no error: they fall back to Explorer's order.
  for (int value : {0, 2, -1, 100}) EXPECT_EQ(TreeOrderOfSetting(value), TreeOrder::Explorer) << value;
}

}  // namespace
