// A folder of templates in the real main window: it loads and shows as the same templates in an
// archive do, and what changes in it while it is shown reaches the tree, the view and the results.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "codeview/codeview_state.h"
#include "platform/code_pages.h"
#include "main_window_fixture.h"
#include "platform/list_rows.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "shell/archive_tree.h"
#include "shell/folder_load.h"
#include "shell/folder_view.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // '/'-separated path, bytes

// Takes the same list that WriteFilesBelow takes, so an archive and a folder can be made with
// equal paths and bytes and then compared.
void WriteArchive(const std::string& archive, const Files& files) {
  std::vector<zipfix::Entry> entries;
  for (const auto& file : files) entries.push_back(zipfix::Stored(file.first, file.second));
  zipfix::Write(archive, entries);
}

// Dereferences the current window unchecked, so call this and Tree() only between Build() and the
// window's Close().
MainWindow& Window() { return *main_window::Current(); }
HWND Tree() { return Window().archiveTree.Handle(); }

// Every node's template path, in display order (folders by the texts of their ancestors).
std::vector<std::string> TreePaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < TreeItemCount(Tree()); ++i) paths.push_back(TemplatePathOfItem(Tree(), i));
  return paths;
}

std::string SelectedPath() {
  // A negative index means that nothing is selected and gives an empty path.
  int selected = TreeSelectedIndex(Tree());
  return selected < 0 ? std::string() : TemplatePathOfItem(Tree(), selected);
}

bool Select(const std::string& path) {
  // The first node in display order with this path wins. Folder nodes have paths too, so true
  // means only that a node was selected, not that a template is shown.
  for (int i = 0; i < TreeItemCount(Tree()); ++i)
    if (TemplatePathOfItem(Tree(), i) == path) {
      TreeSelectIndex(Tree(), i);  // the window's own handler shows it
      return true;
    }
  return false;
}

// Each test gets a built main window and an empty Templates folder of its own to fill, load and
// change.
class FolderViewTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Build();
    CreateFolders(root);
  }
  // Loads path as the user's choice does.
  void Open(const std::string& path) {
    // A failed ASSERT leaves only this helper, not the test that called it. CurrentArchive then
    // keeps its former value, as it is set only after a load that worked.
    ASSERT_TRUE(LoadArchive(Window(), path));
    Env.CurrentArchive = path;
    Settle();
  }
  // Compares only the beginning, as what follows may vary. A status text shorter than start counts
  // as no match.
  static bool StatusSays(const std::string& start) { return StatusText().compare(0, start.size(), start) == 0; }

  TestFolder scratch;
  // Built from scratch, and members are initialised in the order of their declaration, so it must
  // stay below scratch.
  const std::string root = scratch / "Templates\\";
};

// Loads each set of files first as an archive and then as a folder, and compares the trees and the
// bytes that the code view shows. The archive's own result is the expected value, so no tree is
// spelled out here. In the "long" case the relative path alone has 3 * 72 + 73 = 289 characters,
// more than the 260 of MAX_PATH.
TEST_F(FolderViewTest, AFolderShowsAsTheSameTemplatesInAnArchive) {
  const std::string longPart(70, 'l');
  const struct Case {
    const char* name;
    Files files;
  } cases[] = {
      {"plain",
       {{"Main.PB", "Debug 1\r\n"}, {"Readme.txt", "no template"}, {"Graphics/Lib/Draw.pbi", "Procedure Draw()\r\n"},
        {"Demo2/a.pb", "a"}, {"Demo/b.pb", "\xEF\xBB\xBF" "Debug \"\xC3\xA9\"\r\n"}, {"about.pb", "b"}}},
      {"scripts",
       {{"\xD0\x9C\xD0\xB8\xD1\x80.pb", "ru"},                                          // Мир
        {"\xE6\x97\xA5\xE6\x9C\xAC/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.pb", "ja"},     // 日本/テスト
        {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1.pbi", "el"},                 // Ελλάδα
        {"\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A/x.pb", "ar"}}},                              // عربي
      {"deep", {{"a/b/c/d/e/f/g/h/i/j/Deep.pb", "deep"}, {"a/Top.pb", "top"}}},
      {"long", {{longPart + "1/" + longPart + "2/" + longPart + "3/" + longPart + ".pb", "long"}, {"Short.pb", "s"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scratch folder for each case, so that no file of an earlier case gets into the next
    // tree.
    TestFolder fixture;
    const std::string folder = fixture / "Folder\\", archive = fixture / "Archive.zip";
    CreateFolders(folder);
    WriteFilesBelow(folder, c.files);
    WriteArchive(archive, c.files);

    Open(archive);
    // The tree and the bytes must be collected before the folder is opened, since that load
    // replaces the tree.
    const std::vector<std::string> archiveTree = TreePaths();
    std::vector<std::string> archiveBytes;
    // Nodes after whose selection no template is shown add nothing. The bytes are kept in display
    // order, so a template in the wrong place shows up as a difference as well.
    for (const std::string& path : archiveTree)
      if (Select(path) && !archive_view::Shown.path.empty()) archiveBytes.push_back(CodeViewBytes());

    Open(folder);
    EXPECT_EQ(e2e::WindowText(Window().archivePathField.Handle()), folder);
    EXPECT_EQ(e2e::WindowText(Window().archiveFrame.Handle()), "Folder");
    EXPECT_EQ(StatusText(), "'" + folder + "' loaded");
    EXPECT_EQ(TreePaths(), archiveTree);
    std::vector<std::string> folderBytes;
    for (const std::string& path : TreePaths())
      if (Select(path) && !archive_view::Shown.path.empty()) folderBytes.push_back(CodeViewBytes());
    EXPECT_EQ(folderBytes, archiveBytes);
    // Two empty lists would be equal too; this makes sure that templates were really shown.
    EXPECT_FALSE(folderBytes.empty());
  }
}

// Changes a watched folder in each way at once (a file rewritten, added, deleted, renamed) and
// waits for the window to notice by itself. No refresh is called for here.
TEST_F(FolderViewTest, ChangesWhileShownReachTheTreeTheViewAndTheResults) {
  WriteFilesBelow(root, {{"Shown.pb", "Debug 1\r\n"}, {"Lib/Gone.pbi", "x"}, {"Lib/Old.pb", "o"}, {"Kept.pb", "k"}});
  Open(root);
  ASSERT_TRUE(WatchingFolder());
  ASSERT_TRUE(Select("Shown.pb"));
  ASSERT_EQ(CodeViewBytes(), "Debug 1\r\n");
  // Two results listed, as a finished search lists them.
  LiveSearch.Rows().Append({SearchHit{EntryRef("Lib/Gone.pbi"), 1, 0, {}}, SearchHit{EntryRef("Kept.pb"), 1, 0, {}}});
  // The rows were put straight into the search's store, so the list control has to be told their
  // number separately.
  Window().resultsList.SetVirtualRowCount(2);
  // The kept text differs from what is written to Kept.pb below, so the last check can tell a new
  // reading from the kept one.
  LiveSearch.Rows().KeepText(EntryRef("Kept.pb"), "k, as the search read it");

  WriteFilesBelow(root, {{"Shown.pb", "Debug 22\r\n"}, {"New.pb", "n"}, {"Kept.pb", "k, changed"}});
  DeleteFileW(Wide(root + "Lib\\Gone.pbi").c_str());
  MoveFileW(Wide(root + "Lib\\Old.pb").c_str(), Wide(root + "Lib\\Renamed.pb").c_str());

  auto listed = [](const std::string& path) {
    std::vector<std::string> paths = TreePaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  // The changes may arrive in more than one refresh, so the wait asks for the added, the renamed
  // and the deleted file together. A single one of them could be seen too early.
  ASSERT_TRUE(RunUntil([&] { return listed("New.pb") && listed("Lib/Renamed.pb") && !listed("Lib/Gone.pbi"); }))
      << StatusText();
  std::vector<std::string> paths = TreePaths();
  for (const char* expected : {"New.pb", "Lib/Renamed.pb", "Shown.pb", "Kept.pb"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected;
  for (const char* gone : {"Lib/Gone.pbi", "Lib/Old.pb"})
    EXPECT_EQ(std::find(paths.begin(), paths.end(), gone), paths.end()) << gone;
  EXPECT_EQ(SelectedPath(), "Shown.pb");
  EXPECT_EQ(CodeViewBytes(), "Debug 22\r\n");
  // Of the two results only Lib/Gone.pbi was deleted. The store and the list control are checked
  // separately because each keeps its own count.
  ASSERT_EQ(LiveSearch.Rows().Count(), 1u);
  EXPECT_EQ(LiveSearch.Rows().At(0).Entry.Name, "Kept.pb");
  EXPECT_EQ(ListRowCount(Window().resultsList.Handle()), 1);
  EXPECT_NE(StatusText().find("1 search result no longer exists"), std::string::npos) << StatusText();
  // What the search read of a result may be old once the folder has changed: it is read again.
  SelectListRow(Window().resultsList.Handle(), 0);
  ShowSelectedResult(Window(), CurrentResultContext());
  EXPECT_EQ(CodeViewBytes(), "k, changed");
}

// The refreshes the window makes: the status lines it sets that tell of a change.
int Refreshes = 0;
LRESULT CALLBACK CountRefreshes(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // The text pointer is looked at only after the code, the message and a null test have passed. 14
  // is the length of "Folder changed", so whatever follows it in the line is ignored.
  if (code == HC_ACTION && call->message == SB_SETTEXTW && call->lParam &&
      std::wcsncmp(reinterpret_cast<const wchar_t*>(call->lParam), L"Folder changed", 14) == 0)
    ++Refreshes;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FolderViewTest, ABurstOfChangesIsTakenInAFewRefreshes) {
  WriteFilesBelow(root, {{"Shown.pb", "Debug 1\r\n"}});
  Open(root);
  ASSERT_TRUE(Select("Shown.pb"));
  // Reset after the load and the selection, so that only status lines set from here on are
  // counted.
  Refreshes = 0;
  // Hooks this thread only, which needs no module handle. No ASSERT may stand between here and the
  // unhooking, as it would leave the test with the hook still installed.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountRefreshes, nullptr, GetCurrentThreadId());
  constexpr int Folders = 100, FilesPerFolder = 100;
  const DWORD start = GetTickCount();
  for (int f = 0; f < Folders; ++f) {
    const std::string sub = root + "Burst" + std::to_string(f) + "\\";
    CreateFolders(sub);
    for (int i = 0; i < FilesPerFolder; ++i) WriteFileBytes(sub + std::to_string(i) + ".pb", "Debug 1\r\n");
  }
  // Unsigned subtraction gives the right time even if the tick count wraps to zero in between.
  const DWORD written = GetTickCount() - start;
  // Shown.pb, and for each of the 100 folders its own node and 100 files: 1 + 100 * 101 = 10101.
  const int nodes = 1 + Folders * (1 + FilesPerFolder);
  EXPECT_TRUE(RunUntil([&] { return TreeItemCount(Tree()) == nodes; }, 30000)) << TreeItemCount(Tree());
  // The watch reports a burst once it has gone quiet, and at the latest each second while it goes on.
  EXPECT_GE(Refreshes, 1);
  // One refresh for each full second of writing and two to spare: a burst of 3500 ms allows 3 + 2
  // = 5.
  EXPECT_LE(static_cast<DWORD>(Refreshes), written / 1000 + 2) << "the burst took " << written << " ms";
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(SelectedPath(), "Shown.pb");
  EXPECT_EQ(CodeViewBytes(), "Debug 1\r\n");
}

// Two losses in turn: first the file on show, which empties the code view and is told in its
// frame, then the whole folder, which must leave the tree as it was.
TEST_F(FolderViewTest, TheShownTemplateGoneSaysSoAndAFolderGoneKeepsTheWindow) {
  WriteFilesBelow(root, {{"Shown.pb", "Debug 1\r\n"}, {"Other.pb", "o"}});
  Open(root);
  ASSERT_TRUE(Select("Shown.pb"));
  DeleteFileW(Wide(root + "Shown.pb").c_str());
  ASSERT_TRUE(RunUntil([] { return StatusSays("Folder changed"); }));
  EXPECT_EQ(TreePaths(), std::vector<std::string>{"Other.pb"});
  EXPECT_EQ(CodeViewBytes(), "");
  EXPECT_NE(e2e::WindowText(Window().codeFrame.Handle()).find("could not be read"), std::string::npos);

  ASSERT_TRUE(RemoveAsAnotherProgram(root));
  ASSERT_TRUE(RunUntil([this] { return StatusSays("'" + root + "' cannot be read"); })) << StatusText();
  EXPECT_EQ(TreePaths(), std::vector<std::string>{"Other.pb"});  // what was shown stays to look at
  // Loading the missing folder again must fail and give the reason. The wait above compared only
  // the beginning of the status text; here the whole of it counts.
  EXPECT_FALSE(LoadArchive(Window(), root));
  EXPECT_EQ(StatusText(), "'" + root + "' cannot be read: it does not exist (any more)");
}

TEST_F(FolderViewTest, TheWatchFollowsTheLoadedSource) {
  WriteFilesBelow(root, {{"One.pb", "1"}});
  const std::string archive = scratch / "Other.zip";
  WriteArchive(archive, {{"Two.pb", "2"}});
  Open(root);
  EXPECT_TRUE(WatchingFolder());
  // A folder that cannot be read leaves the shown one loaded and watched.
  EXPECT_FALSE(LoadArchive(Window(), scratch / "Missing\\"));
  EXPECT_TRUE(WatchingFolder());
  // An archive has no folder to watch, so loading one ends the watch. The folder is then opened
  // again to give Close() a running watch to end.
  Open(archive);
  EXPECT_FALSE(WatchingFolder());
  Open(root);
  ASSERT_TRUE(WatchingFolder());
  // Window() must not be used after this; WatchingFolder() needs no window.
  Window().Close();
  EXPECT_FALSE(WatchingFolder());
}

TEST_F(FolderViewTest, ADroppedFolderOpensWhateverItsName) {
  // The second name ends like an archive's, so a choice made by the extension alone would take the
  // folder for a zip file.
  for (const char* name : {"Templates", "Named like.zip"}) {
    SCOPED_TRACE(name);
    const std::string folder = scratch / (std::string(name) + "\\");
    CreateFolders(folder);
    WriteFilesBelow(folder, {{"Dropped.pb", "Debug 3\r\n"}});
    const std::string dropped = folder.substr(0, folder.size() - 1);  // as Explorer names it
    // The text file comes first, so the folder opens only if the drop passes over what is no
    // archive.
    OpenDroppedFiles({scratch / "notes.txt", dropped});
    ASSERT_TRUE(RunUntil([] { return !FolderLoadRunning(); }));  // the tree fills in the window's turns
    // The path is kept as it was dropped, without the final backslash, while the frame shows just
    // the folder's name.
    EXPECT_EQ(Env.CurrentArchive, dropped);
    EXPECT_EQ(TreePaths(), std::vector<std::string>{"Dropped.pb"});
    EXPECT_EQ(e2e::WindowText(Window().archiveFrame.Handle()), name);
  }
}

}  // namespace
