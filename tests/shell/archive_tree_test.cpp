// Loading an archive into the main window's tree: the nodes, the texts around it, the results
// list, and a failed load.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "archive/catalogue.h"
#include "archive/zip_archive.h"
#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "settings/settings.h"
#include "shell/archive_tree.h"
#include "shell/template_display.h"
#include "support/archive_ui.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

using zipfix::Folder;
using zipfix::Stored;

namespace {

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
  LoadArchive(ui.window, path);
  EXPECT_EQ(ui.Nodes(), ExampleTree);
  EXPECT_EQ(ui.Text(ArchivePathField), path);
  EXPECT_EQ(ui.Text(ArchiveFrame), "Templates.zip");
  EXPECT_EQ(ui.Status(), "'" + path + "' loaded");
  EXPECT_EQ(Settings.LastArchive, path);
  EXPECT_EQ(TreeView_GetSelection(ui.tree), nullptr);
  EXPECT_EQ(TreeView_GetItemState(ui.tree, TreeView_GetRoot(ui.tree), TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
  EXPECT_TRUE(IsWindowEnabled(ui.tree));
  EXPECT_TRUE(DeleteFileA(path.c_str()));  // not held open: the file can go
}

TEST_F(LoadArchiveTest, TreeOrderOptionGivesTheByteOrder) {
  std::string path = folder / "Templates.zip";
  zipfix::Write(path, ExampleArchive());
  Settings.Option_TreeOrder = 1;
  LoadArchive(ui.window, path);
  EXPECT_EQ(ui.Nodes(), ExampleTreeInByteOrder);
  Settings.Option_TreeOrder = 0;
  LoadArchive(ui.window, path);
  EXPECT_EQ(ui.Nodes(), ExampleTree);
}

TEST_F(LoadArchiveTest, ReloadReplacesTheTreeAndResetsTheResults) {
  std::string first = folder / "first.zip", second = folder / "Tips & Tricks.zip";
  zipfix::Write(first, ExampleArchive());
  zipfix::Write(second, {Stored("Tips/One.pb", "1"), Stored("Tips/only.txt", "t"), Stored("Tips/Zero.pb", "")});
  LoadArchive(ui.window, first);
  LVITEMA row{};
  row.mask = LVIF_TEXT;
  row.pszText = const_cast<char*>("row");
  SendMessageA(ui.results, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
  EnableWindow(ui.results, TRUE);

  LoadArchive(ui.window, second);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"Tips", 0}, {"One.pb", 1}}));
  EXPECT_EQ(ListView_GetItemCount(ui.results), 0);
  EXPECT_FALSE(IsWindowEnabled(ui.results));
  EXPECT_EQ(ui.Text(ArchiveFrame), "Tips - Tricks.zip");
  EXPECT_EQ(ui.Text(ArchivePathField), second);
  EXPECT_EQ(ui.Status(), "'" + second + "' loaded");
}

// An archive that cannot be opened says why in the status bar and leaves everything of the
// archive that was open as it was: its tree, its texts, its results, the one to open next time.
TEST_F(LoadArchiveTest, FailedOpenSaysWhyAndKeepsTheOpenArchive) {
  const std::string good = folder / "good.zip";
  zipfix::Write(good, ExampleArchive());
  const std::string whole = zipfix::Build(ExampleArchive());
  std::string badDirectory = whole;  // the end record points past the end of the file
  badDirectory[badDirectory.size() - 3] = '\x7F';
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no file is written
    std::string says;
  } cases[] = {
      {"not_a_zip.zip", std::string("this is not a zip archive, only text"), "is not a zip archive"},
      {"zero.zip", std::string(), "is not a zip archive"},
      {"truncated.zip", whole.substr(0, whole.size() / 2), "is damaged (the central directory is missing)"},
      {"directory.zip", badDirectory, "is damaged (the central directory cannot be read)"},
      {"missing.zip", std::nullopt, "could not be opened"},
  };
  for (const Case& c : cases) {
    const std::string path = folder / c.name;
    if (c.bytes) WriteFileBytes(path, *c.bytes);
    ASSERT_TRUE(LoadArchive(ui.window, good));
    LVITEMA row{};
    row.mask = LVIF_TEXT;
    row.pszText = const_cast<char*>("row");
    ListView_InsertItem(ui.results, &row);
    EnableWindow(ui.results, TRUE);
    EXPECT_FALSE(LoadArchive(ui.window, path)) << c.name;
    EXPECT_EQ(ui.Status(), "'" + path + "' " + c.says) << c.name;
    EXPECT_EQ(ui.Nodes(), ExampleTree) << c.name;
    EXPECT_EQ(ui.Text(ArchivePathField), good) << c.name;
    EXPECT_EQ(ui.Text(ArchiveFrame), "good.zip") << c.name;
    EXPECT_EQ(ListView_GetItemCount(ui.results), 1) << c.name;
    EXPECT_EQ(Settings.LastArchive, good) << c.name;
  }
}

// A new archive leaves nothing of the template shown from the one before.
TEST_F(LoadArchiveTest, NewArchiveClearsTheView) {
  const std::string first = folder / "first.zip", second = folder / "second.zip";
  zipfix::Write(first, ExampleArchive());
  zipfix::Write(second, {Stored("Other.pb", "other")});
  LoadArchive(ui.window, first);
  ShowTemplate(ui.window, first, "Main.PB");
  ASSERT_EQ(ui.View().texts.back(), "a");
  ASSERT_EQ(ui.Text(CodeFrame), "Main.PB");
  LoadArchive(ui.window, second);
  EXPECT_EQ(ui.View().texts.back(), "");
  EXPECT_EQ(ui.Text(CodeFrame), "Code");
  ShowTemplate(ui.window, first, "Main.PB");  // shown anew, not taken for the one still in view
  EXPECT_EQ(ui.View().texts.back(), "a");
}

TEST_F(LoadArchiveTest, EmptyArchiveLoadsAsAnEmptyTree) {
  std::string path = folder / "empty.zip";
  zipfix::Write(path, {});
  LoadArchive(ui.window, path);
  EXPECT_EQ(ui.Nodes().size(), 0u);
  EXPECT_EQ(ui.Status(), "'" + path + "' holds no templates");
  EXPECT_EQ(Settings.LastArchive, path);
}

TEST_F(LoadArchiveTest, FoldersWithoutTemplatesGetNoNode) {
  std::string path = folder / "t.zip";
  zipfix::Write(path, {Folder("Docs/"), Stored("Docs/readme.txt", "r"), Stored("Stubs/Zero.pb", ""),
                       Stored("Code/Real.pb", "x"), Stored("Code/Same.pb", "1"), Stored("Code/Same.pb", "2")});
  LoadArchive(ui.window, path);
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
  LoadArchive(ui.window, path);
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
  LoadArchive(ui.window, path);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"Beyond", 0}, {"Last.pb", 1}}));

  options.statedCount = 3;  // any other count ends the walk there
  zipfix::Write(path, {Stored("a.pb", "a"), Stored("b.pb", "b"), Stored("c.pb", "c"), Stored("d.pb", "d")},
                options);
  LoadArchive(ui.window, path);
  EXPECT_EQ(ui.Nodes(), (std::vector<TreeNodePlan>{{"a.pb", 0}, {"b.pb", 0}, {"c.pb", 0}}));
}

}  // namespace
