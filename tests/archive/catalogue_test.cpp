// Turning an archive into ArchiveTree: the template rule, the order, the tree plan, the texts.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "archive/catalogue.h"
#include "archive/template_names.h"
#include "archive/zip_archive.h"
#include "archive_ui.h"
#include "platform/code_pages.h"
#include "platform/controls.h"
#include "settings/settings.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

using zipfix::Folder;
using zipfix::Stored;

namespace {

std::vector<CatalogueEntry> Catalogue(const std::vector<std::string>& paths) {
  std::vector<CatalogueEntry> catalogue;
  for (const std::string& path : paths) catalogue.push_back(MakeCatalogueEntry(path, 1));
  return catalogue;
}

std::vector<std::string> SortedPaths(std::vector<std::string> paths, TreeOrder order = TreeOrder::Bytes) {
  std::vector<CatalogueEntry> catalogue = Catalogue(paths);
  SortCatalogue(catalogue, order);
  std::vector<std::string> sorted;
  for (const CatalogueEntry& entry : catalogue) sorted.push_back(entry.Path);
  return sorted;
}

std::vector<TreeNodePlan> Plan(const std::vector<std::string>& paths, TreeOrder order = TreeOrder::Bytes) {
  std::vector<CatalogueEntry> catalogue = Catalogue(paths);
  SortCatalogue(catalogue, order);
  return PlanTree(catalogue);
}

TEST(CatalogueTest, TemplateRule) {
  struct Case { std::string name; uint32_t size; bool kept; };
  for (const Case& c : {Case{"MAIN.PB", 1, true}, Case{"lib.Pbi", 5, true}, Case{"d\\x.pB", 9, true},
                        Case{"x.pbw", 9, false}, Case{"x.pb.bak", 9, false}, Case{"x.txt", 9, false},
                        Case{"pb", 9, false}, Case{"Empty.pb", 0, false}, Case{"a.pb\\", 9, false},
                        Case{"\\rooted.pb", 9, true}, Case{"huge.pb", 0xFFFFFFFF, true},
                        Case{std::string(253, 'a') + ".pb", 1, true}, Case{std::string(600, 'a') + ".pbi", 1, true},
                        // macOS's metadata: in a __MACOSX folder at any depth, or named "._<name>"
                        Case{"__MACOSX/Lib/._x.pb", 9, false}, Case{"Lib\\__MACOSX\\x.pb", 9, false},
                        Case{"Lib/._x.pb", 9, false}, Case{"._x.pbi", 9, false}, Case{"__MACOSX_old/x.pb", 9, true},
                        Case{"Lib._x/x.pb", 9, true}, Case{"a._x.pb", 9, true}, Case{"_MACOSX/x.pb", 9, true}}) {
    EntryInfo info;
    info.Name = c.name;
    info.UncompressedSize = c.size;
    EXPECT_EQ(IsTemplateEntry(info), c.kept) << c.name;
  }
}

TEST(CatalogueTest, DepthCountsSeparators) {
  EXPECT_EQ(MakeCatalogueEntry("Main.pb", 3).Depth, 0);
  EXPECT_EQ(MakeCatalogueEntry("Graphics\\Lib\\Draw.pbi", 3).Depth, 2);
}

TEST(CatalogueTest, RootFirstThenUnsignedByteOrder) {
  EXPECT_EQ(SortedPaths({"Alpha\\a.pb", "Zeta.pb"}), (std::vector<std::string>{"Zeta.pb", "Alpha\\a.pb"}));
  EXPECT_EQ(SortedPaths({"about.pb", "Main.PB"}), (std::vector<std::string>{"Main.PB", "about.pb"}));
  EXPECT_EQ(SortedPaths({"Demo\\b.pb", "Demo2\\a.pb"}), (std::vector<std::string>{"Demo2\\a.pb", "Demo\\b.pb"}));
  EXPECT_EQ(SortedPaths({"\xE9t\xE9.pb", "zoo.pb", "Zoo.pb"}),
            (std::vector<std::string>{"Zoo.pb", "zoo.pb", "\xE9t\xE9.pb"}));
}

// Names are ordered by their UTF-8 bytes. For names of ASCII and Latin-1 letters that is the
// order their bytes in code page 1252 gave: compared on many names made of such letters.
TEST(CatalogueTest, Utf8OrderKeepsTheOrderOfAsciiAndLatinLetters) {
  const char* const letters[] = {"a", "Z", "~", " ", "\\", "\xE9", "\xC9", "\xFF", "\xC0", "\xDF", "\xF1", "\xD6"};
  unsigned seed = 2024;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  std::vector<std::string> ansi;
  for (int i = 0; i < 400; ++i) {
    std::string name;
    for (unsigned n = 1 + next() % 5; n > 0; --n) name += letters[next() % 12];
    if (name.front() == '\\' || name.back() == '\\') name += "x";
    ansi.push_back(name + ".pb");
  }
  std::vector<std::string> utf8;
  for (const std::string& name : ansi) utf8.push_back(FromCodePage(name, 1252));
  std::vector<std::string> oldOrder;
  for (const std::string& name : SortedPaths(ansi)) oldOrder.push_back(FromCodePage(name, 1252));
  EXPECT_EQ(SortedPaths(utf8), oldOrder);
}

TEST(CatalogueTest, PlanSharesLeadingFolders) {
  std::vector<TreeNodePlan> expected = {{"Templates", 0}, {"Graphics", 1}, {"Sprites", 2}, {"x.pb", 3},
                                        {"y.pb", 2},       {"Network", 1},  {"Client", 2},  {"z.pb", 3}};
  EXPECT_EQ(Plan({"Templates\\Network\\Client\\z.pb", "Templates\\Graphics\\y.pb",
                  "Templates\\Graphics\\Sprites\\x.pb"}),
            expected);
  EXPECT_EQ(Plan({"Demo\\a.pb", "demo\\b.pb"}),
            (std::vector<TreeNodePlan>{{"Demo", 0}, {"a.pb", 1}, {"demo", 0}, {"b.pb", 1}}));
  EXPECT_EQ(Plan({"d\\Same.pb", "d\\Same.pb"}),
            (std::vector<TreeNodePlan>{{"d", 0}, {"Same.pb", 1}, {"Same.pb", 1}}));
  EXPECT_TRUE(Plan({}).empty());
}

// Explorer's order, on the names users met out of order: numbers by value, letter case ignored,
// digits and punctuation before letters, accented letters beside their base letter.
TEST(CatalogueTest, ExplorerOrderComparesAsExplorerDoes) {
  struct Case { std::vector<std::string> names, sorted; };
  const std::string uebungen = "\xC3\x9C" "bungen";  // Übungen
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
  auto strCmpLogicalW = reinterpret_cast<LogicalCompare>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("shlwapi.dll"), "StrCmpLogicalW")));
  ASSERT_NE(strCmpLogicalW, nullptr);
  std::vector<std::string> expected = names;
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
  const std::vector<TreeNodePlan> expected = {
      {"\\", 0},     {"root.pb", 1}, {"Demo", 0}, {"Sub", 1},  {"x.pb", 2},    {"sub", 1},     {"y.pb", 2},
      {"B.pb", 1},   {"b.pb", 1},    {"c.pb", 1}, {"demo", 0}, {"a.pb", 1},    {"about.pb", 0}, {"Main.pb", 0}};
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Plan(paths, TreeOrder::Explorer), expected) << round;
    std::reverse(paths.begin(), paths.end());
    std::rotate(paths.begin(), paths.begin() + 2, paths.end());
  }
}

TEST(CatalogueTest, TreeOrderSetting) {
  EXPECT_EQ(TreeOrderOfSetting(1), TreeOrder::Bytes);
  for (int value : {0, 2, -1, 100}) EXPECT_EQ(TreeOrderOfSetting(value), TreeOrder::Explorer) << value;
}

// The example archive of the catalogue's description, loaded into a real tree.
std::vector<zipfix::Entry> ExampleArchive() {
  return {Stored("Main.PB", "a"),          Stored("Readme.txt", "text"),   Folder("Graphics/"),
          Stored("Graphics/Sprite.pb", "s"), Stored("Graphics/Lib/Draw.pbi", "d"), Stored("Empty.pb", ""),
          Stored("Network/Server/Srv.pb", "v"), Stored("Network/Client/Cli.pb", "c"),
          Stored("Network/Common.pbi", "m"), Stored("Demo2/a.pb", "a"), Stored("Demo/b.pb", "b"),
          Stored("about.pb", "b")};
}

// The tree in each order: Explorer's by default, the byte order as the option.
const std::vector<TreeNodePlan> ExampleTree = {
    {"Demo", 0},     {"b.pb", 1},     {"Demo2", 0},   {"a.pb", 1},     {"Graphics", 0}, {"Lib", 1},
    {"Draw.pbi", 2}, {"Sprite.pb", 1}, {"Network", 0}, {"Client", 1},  {"Cli.pb", 2},   {"Server", 1},
    {"Srv.pb", 2},   {"Common.pbi", 1}, {"about.pb", 0}, {"Main.PB", 0}};
const std::vector<TreeNodePlan> ExampleTreeInByteOrder = {
    {"Main.PB", 0},  {"about.pb", 0}, {"Demo2", 0},      {"a.pb", 1},   {"Demo", 0},    {"b.pb", 1},
    {"Graphics", 0}, {"Lib", 1},      {"Draw.pbi", 2},   {"Sprite.pb", 1}, {"Network", 0}, {"Client", 1},
    {"Cli.pb", 2},   {"Common.pbi", 1}, {"Server", 1},   {"Srv.pb", 2}};

class LoadArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings.LastArchive = "previous.zip"; }
  ArchiveUi ui;
  TestFolder folder;
};

TEST_F(LoadArchiveTest, ExampleArchiveGivesItsExactTree) {
  std::string path = folder / "Templates.zip";
  zipfix::Write(path, ExampleArchive());
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), ExampleTree);
  EXPECT_EQ(ui.Text(ArchivePathField), path);
  EXPECT_EQ(ui.Text(ArchiveFrame), "Templates.zip");
  EXPECT_EQ(ui.Status(), "'" + path + "' loaded");
  EXPECT_EQ(Settings.LastArchive, path);
  EXPECT_EQ(TreeView_GetSelection(ui.tree), nullptr);
  EXPECT_EQ(TreeView_GetItemState(ui.tree, TreeView_GetRoot(ui.tree), TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
  EXPECT_TRUE(IsWindowEnabled(ui.tree));
  ArchiveInfo info;
  EXPECT_EQ(GetArchiveInfo(info), ArchiveNotOpen);  // closed again
}

TEST_F(LoadArchiveTest, TreeOrderOptionGivesTheByteOrder) {
  std::string path = folder / "Templates.zip";
  zipfix::Write(path, ExampleArchive());
  Settings.Option_TreeOrder = 1;
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), ExampleTreeInByteOrder);
  Settings.Option_TreeOrder = 0;
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), ExampleTree);
}

TEST_F(LoadArchiveTest, ReloadReplacesTheTreeAndResetsTheResults) {
  std::string first = folder / "first.zip", second = folder / "Tips & Tricks.zip";
  zipfix::Write(first, ExampleArchive());
  zipfix::Write(second, {Stored("Tips/One.pb", "1"), Stored("Tips/only.txt", "t"), Stored("Tips/Zero.pb", "")});
  LoadArchive(first, ui.tree);
  LVITEMA row{};
  row.mask = LVIF_TEXT;
  row.pszText = const_cast<char*>("row");
  SendMessageA(ui.results, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
  EnableWindow(ui.results, TRUE);

  LoadArchive(second, ui.tree);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"Tips", 0}, {"One.pb", 1}}));
  EXPECT_EQ(ListView_GetItemCount(ui.results), 0);
  EXPECT_FALSE(IsWindowEnabled(ui.results));
  EXPECT_EQ(ui.Text(ArchiveFrame), "Tips - Tricks.zip");
  EXPECT_EQ(ui.Text(ArchivePathField), second);
  EXPECT_EQ(ui.Status(), "'" + second + "' loaded");
}

TEST_F(LoadArchiveTest, FailedLoadEmptiesEverythingAndKeepsLastArchive) {
  zipfix::Write(folder / "good.zip", ExampleArchive());
  WriteFileBytes(folder / "bad.zip", "PK but not really a zip archive");
  for (const std::string& path : {folder / "bad.zip", folder / "missing.zip"}) {
    LoadArchive(folder / "good.zip", ui.tree);
    Settings.LastArchive = "kept";
    LoadArchive(path, ui.tree);
    EXPECT_EQ(ui.Nodes().size(), 0u) << path;
    EXPECT_EQ(ui.Text(ArchivePathField), "") << path;
    EXPECT_EQ(ui.Status(), "") << path;
    EXPECT_EQ(ui.Text(ArchiveFrame), "Archive") << path;
    EXPECT_FALSE(IsWindowEnabled(ui.results)) << path;
    EXPECT_EQ(Settings.LastArchive, "kept") << path;
  }
}

TEST_F(LoadArchiveTest, EmptyArchiveLoadsAsAnEmptyTree) {
  std::string path = folder / "empty.zip";
  zipfix::Write(path, {});
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes().size(), 0u);
  EXPECT_EQ(ui.Status(), "'" + path + "' loaded");
  EXPECT_EQ(Settings.LastArchive, path);
}

TEST_F(LoadArchiveTest, FoldersWithoutTemplatesGetNoNode) {
  std::string path = folder / "t.zip";
  zipfix::Write(path, {Folder("Docs/"), Stored("Docs/readme.txt", "r"), Stored("Stubs/Zero.pb", ""),
                       Stored("Code/Real.pb", "x"), Stored("Code/Same.pb", "1"), Stored("Code/Same.pb", "2")});
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"Code", 0}, {"Real.pb", 1}, {"Same.pb", 1}, {"Same.pb", 1}}));
}

// Names in any script are nodes of their own, in the order of their UTF-8 bytes: folders of
// Chinese, Cyrillic and Greek templates, and two names that differ in one character only.
TEST_F(LoadArchiveTest, NamesInEveryScriptAreNodesOfTheirOwn) {
  auto flagged = [](const std::string& name) {
    zipfix::Entry entry = Stored(name, name);
    entry.flags = 1 << 11;
    return entry;
  };
  const std::string zh = "\xE4\xB8\xAD\xE6\x96\x87", ru = "\xD0\xA0\xD1\x83\xD1\x81", el = "\xCE\x95\xCE\xBB";
  const std::string one = "01_A0_\xE4\xB8\x80.pb", two = "01_A0_\xE4\xBA\x8C.pb";  // 一, 二
  std::string path = folder / "scripts.zip";
  zipfix::Write(path, {flagged(zh + "/" + two), flagged(zh + "/" + one), flagged(ru + "/" + ru + ".pb"),
                       flagged(el + "/a.pb"), flagged("Latin/Caf\xC3\xA9.pb")});
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"Latin", 0}, {"Caf\xC3\xA9.pb", 1}, {el, 0}, {"a.pb", 1},
                                                   {ru, 0}, {ru + ".pb", 1}, {zh, 0}, {one, 1}, {two, 1}}));
}

// minizip keeps walking past a stated count of 65,535: the catalogue grows instead of overrunning.
TEST_F(LoadArchiveTest, MoreRecordsThanTheStatedCount) {
  std::vector<zipfix::Entry> entries;
  for (int i = 0; i < 65540; ++i) entries.push_back(Stored("n" + std::to_string(i % 10) + ".txt", "t"));
  entries.push_back(Stored("Beyond/Last.pb", "past the count"));
  std::string path = folder / "many.zip";
  zipfix::Options options;
  options.statedCount = 0xFFFF;
  zipfix::Write(path, entries, options);
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"Beyond", 0}, {"Last.pb", 1}}));

  options.statedCount = 3;  // any other count ends the walk there
  zipfix::Write(path, {Stored("a.pb", "a"), Stored("b.pb", "b"), Stored("c.pb", "c"), Stored("d.pb", "d")},
                options);
  LoadArchive(path, ui.tree);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"a.pb", 0}, {"b.pb", 0}, {"c.pb", 0}}));
}

}  // namespace
