// A folder's tree filled in the real main window while its walk goes on: the tree, the loaded
// catalogue and its search order end as a load at once leaves them; the window answers and says
// it is loading meanwhile; another load, a refresh of the folder and the close end the walk.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "archive/folder_source.h"
#include "main_window_fixture.h"
#include "platform/code_pages.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "settings/settings_state.h"
#include "shell/archive_tree.h"
#include "shell/folder_load.h"
#include "shell/folder_view.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/main_window_controls.h"
#include "shell/results_list.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "shell/template_display.h"
#include "support/e2e_driver.h"
#include "support/process_threads.h"
#include "support/test_folder.h"
#include "support/window_lookup.h"
#include "support/zip_writer.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

MainWindow& Window() { return *main_window::Current(); }
HWND Tree() { return Window().archiveTree.Handle(); }

// Every node in display order: its depth, text, lParam and the catalogue entry it leads to.
std::vector<std::string> TreeNodes() {
  std::vector<std::string> nodes;
  for (int i = 0; i < TreeItemCount(Tree()); ++i) {
    HTREEITEM item = TreeItemAt(Tree(), i);
    const CatalogueEntry* entry = CatalogueEntryOfNode(Tree(), item);
    nodes.push_back(std::string(TreeItemDepth(Tree(), item), ' ') + TreeItemText(Tree(), item) + " #" +
                    std::to_string(TreeItemData(Tree(), item)) + (entry ? " -> " + entry->Path : ""));
  }
  return nodes;
}

// What a load leaves: the tree, the loaded catalogue, its search order, the texts around them.
struct LoadOutcome {
  std::vector<std::string> nodes, catalogue, searchOrder, texts;
  bool operator==(const LoadOutcome& other) const {
    return nodes == other.nodes && catalogue == other.catalogue && searchOrder == other.searchOrder &&
           texts == other.texts;
  }
};

void PrintTo(const LoadOutcome& outcome, std::ostream* out) {
  for (const std::string& node : outcome.nodes) *out << "\n" << node;
}

LoadOutcome Outcome() {
  LoadOutcome outcome;
  outcome.nodes = TreeNodes();
  for (const CatalogueEntry& entry : archive_view::TreeCatalogue.entries) outcome.catalogue.push_back(entry.Path);
  for (const EntryRef& entry : *LoadedSearchEntries()) outcome.searchOrder.push_back(entry.Name);
  outcome.texts = {e2e::WindowText(Window().archivePathField.Handle()),
                   e2e::WindowText(Window().archiveFrame.Handle()), StatusText()};
  return outcome;
}

// Many folders, each listed on its own: a walk that takes a while under Wine.
Files ManyFolders(int count) {
  Files files;
  for (int f = 0; f < count; ++f) {
    const std::string name = "Folder" + std::to_string(10000 + f);
    files.push_back({name + "/Inner/" + name + ".pb", "Debug 1\r\n"});
  }
  return files;
}

class FolderLoadTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Build();
  }
  // Opens path as the user's choice does (a drop): the window fills the tree in its turns.
  static void Open(const std::string& path) {
    OpenDroppedFiles({path});
    ASSERT_EQ(Env.CurrentArchive, path) << StatusText();
  }
  static bool RunUntilLoaded() {
    return RunUntil([] { return !FolderLoadRunning(); });
  }
  // The window's own load at once, for comparison: the whole walk shown in one go.
  static LoadOutcome LoadedAtOnce(const std::string& folder) {
    FolderWalk walk = WalkTemplateFolder(folder);
    EXPECT_EQ(walk.Result, FolderOk);
    const size_t count = walk.Entries.size();
    ShowCatalogue(Tree(), std::move(walk.Entries));
    ShowLoadedTexts(Window(), folder, count);
    return Outcome();
  }

  TestFolder scratch;
};

TEST_F(FolderLoadTest, AFolderLoadedInPartsEndsAsALoadAtOnce) {
  const std::string Zh = "\xE4\xB8\xAD\xE6\x96\x87", Ru = "\xD0\xA0\xD1\x83\xD1\x81", El = "\xCE\x95\xCE\xBB";
  std::string deep;
  for (int level = 1; level <= 25; ++level) deep += "Level" + std::to_string(level) + "/";
  Files many = ManyFolders(60);
  many.push_back({"Root.pb", "r"});
  const struct Case {
    const char* label;
    Files files;
    const char* madeBy;  // the environment variable naming a folder CTest made
  } cases[] = {
      {"four scripts",
       {{Zh + "/01_A0_\xE4\xB8\x80.pb", "one"}, {Zh + "/01_A0_\xE4\xBA\x8C.pb", "two"}, {Ru + "/" + Ru + ".pb", "ru"},
        {El + "/a.pb", "el"}, {"Latin/Caf\xC3\xA9.pb", "cafe"}, {"Smile \xF0\x9F\x98\x80/\xF0\x9F\x98\x80.pb", "s"},
        {El + ".pb", "root"}, {"about.pb", "a"}, {"Empty/none.txt", "no template"}},
       nullptr},
      {"deep folders", {{deep + "Bottom.pb", "b"}, {"Level1/Top.pb", "t"}, {"Other/o.pb", "o"}}, nullptr},
      {"many folders", many, nullptr},
      {"case twins", {}, "QB_CASE_TWINS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string folder = CaseFolder(scratch / (std::string(c.label) + "\\"), c.madeBy, c.files);
    ASSERT_FALSE(folder.empty()) << "run by CTest, which makes the folder";
    for (int order : {0, 1}) {
      SCOPED_TRACE(order == 0 ? "Explorer's order" : "byte order");
      Settings.Option_TreeOrder = order;
      const LoadOutcome atOnce = LoadedAtOnce(folder);
      ASSERT_FALSE(atOnce.catalogue.empty());
      Open(folder);
      ASSERT_TRUE(RunUntilLoaded());
      EXPECT_EQ(Outcome(), atOnce);
      ASSERT_TRUE(LoadArchive(Window(), folder, LoadWait::Whole));
      EXPECT_FALSE(FolderLoadRunning());
      EXPECT_EQ(Outcome(), atOnce);
    }
  }
}

TEST_F(FolderLoadTest, TheWindowAnswersAndSaysItIsLoadingWhileASlowWalkGoesOn) {
  const std::string folder = scratch / "Slow\\";
  WriteFilesBelow(folder, ManyFolders(600));
  Open(folder);
  ASSERT_TRUE(FolderLoadRunning()) << "the walk ended before the window had its first turn";
  EXPECT_EQ(StatusText(), "Loading '" + folder + "' ...");
  EXPECT_EQ(e2e::WindowText(Window().archivePathField.Handle()), "Loading ...");

  // A message sent from another thread is answered by the window's loop while the walk goes on,
  // and the tree is seen partly filled.
  std::atomic<bool> answered{false};
  std::thread asker([&answered] {
    SendMessageW(main_window::Handle, WM_NULL, 0, 0);
    answered = true;
  });
  bool answeredWhileLoading = false;
  int partlyFilled = 0;
  const int nodes = 600 * 3;
  ASSERT_TRUE(RunUntil([] { return !FolderLoadRunning(); }, 30000,
                       [&] {
                         if (answered && !answeredWhileLoading) answeredWhileLoading = FolderLoadRunning();
                         const int count = TreeItemCount(Tree());
                         if (FolderLoadRunning() && count > 0 && count < nodes) ++partlyFilled;
                       }));
  RunUntil([&answered] { return answered.load(); });  // the thread is not left waiting for its answer
  asker.join();
  EXPECT_TRUE(answeredWhileLoading);
  EXPECT_GT(partlyFilled, 0);
  EXPECT_EQ(TreeItemCount(Tree()), nodes);
  EXPECT_EQ(StatusText(), "'" + folder + "' loaded");
  EXPECT_EQ(e2e::WindowText(Window().archivePathField.Handle()), folder);
}

// A search asked for while a folder still loads would find only what has come so far: it says it
// is searching, starts once the folder has loaded and ends with the whole folder's results, the
// first one shown; Escape meanwhile cancels it.
TEST_F(FolderLoadTest, ASearchDuringTheLoadCoversTheWholeFolder) {
  const std::string folder = scratch / "Slow\\";
  WriteFilesBelow(folder, ManyFolders(600));
  const auto askForSearch = [](const std::string& text, bool namesOnly) {
    SendMessageA(MainControl(namesOnly ? OnlyInFilenameOption : InWholeTextOption), BM_CLICK, 0, 0);
    SetWindowTextW(MainControl(SearchTextField), Wide(text).c_str());
    TakeEvent([](MainWindow& w) { w.OnControl(SearchButton, ControlEventType::LeftClick); });
  };
  const struct Case {
    const char* text;
    bool namesOnly;
    size_t found;
  } cases[] = {{"Folder101", true, 100}, {"Debug", false, 600}};
  auto partlyFilled = [] { return RunUntil([] { return TreeItemCount(Tree()) > 0; }) && FolderLoadRunning(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Open(folder);
    ASSERT_TRUE(partlyFilled()) << "the walk ended before the window had its first turns";
    askForSearch(c.text, c.namesOnly);
    ASSERT_TRUE(FolderLoadRunning());
    EXPECT_EQ(StatusText(), std::string("Searching '") + c.text + "' ...");
    EXPECT_EQ(LiveSearch.Rows().Count(), 0u);
    ASSERT_TRUE(FinishSearch(30000));
    EXPECT_FALSE(FolderLoadRunning());
    EXPECT_EQ(LiveSearch.Rows().Count(), c.found);
    EXPECT_EQ(StatusText(), std::to_string(c.found) + " templates found");
    ASSERT_GT(LiveSearch.Rows().Count(), 0u);
    std::string first = LiveSearch.Rows().At(0).Entry.Name;
    std::replace(first.begin(), first.end(), '\\', '/');
    EXPECT_EQ(archive_view::Shown.path, first);
  }

  Open(folder);
  ASSERT_TRUE(partlyFilled());
  askForSearch("Debug", false);
  EXPECT_TRUE(CancelRunningSearch());
  EXPECT_EQ(StatusText(), "Search cancelled (0 templates found before)");
  ASSERT_TRUE(RunUntil([] { return !FolderLoadRunning(); }));
  EXPECT_FALSE(RunUntil([] { return LiveSearch.Live(); }, 200)) << "a search cancelled before it began began";
  EXPECT_EQ(LiveSearch.Rows().Count(), 0u);
}

// Dropped among other files, a folder that loads in turns says so once it has loaded, not before.
TEST_F(FolderLoadTest, ADroppedFolderSaysItWasTheFirstOfTheDroppedFilesOnceLoaded) {
  const std::string folder = scratch / "Slow\\", text = scratch / "notes.txt";
  WriteFilesBelow(folder, ManyFolders(600));
  WriteFileBytes(text, "no archive");
  OpenDroppedFiles({text, folder});
  ASSERT_TRUE(FolderLoadRunning()) << "the walk ended before the window had its first turn";
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_EQ(StatusText(), "'" + folder + "' loaded (the first archive of 2 dropped files)");
}

TEST_F(FolderLoadTest, AnotherLoadARefreshOrTheCloseEndsTheWalkHalfWay) {
  const std::string slow = scratch / "Slow\\", small = scratch / "Small\\", archive = scratch / "Other.zip";
  WriteFilesBelow(slow, ManyFolders(600));
  WriteFilesBelow(small, {{"Lib/One.pb", "1"}, {"Two.pb", "2"}});
  zipfix::Write(archive, {zipfix::Stored("Zip.pb", "z")});
  Open(archive);
  const int threads = ProcessThreadCount();
  auto partlyFilled = [] { return RunUntil([] { return TreeItemCount(Tree()) > 0; }) && FolderLoadRunning(); };

  // Another folder loads in place of the one half walked.
  Open(slow);
  ASSERT_TRUE(partlyFilled());
  Open(small);
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_EQ(TreeNodes(), (std::vector<std::string>{"Lib #0", " One.pb #1 -> Lib\\One.pb", "Two.pb #2 -> Two.pb"}));
  EXPECT_EQ(StatusText(), "'" + small + "' loaded");

  // A refresh shows the folder as it is now, whole; the template selected and shown meanwhile
  // stays selected and, written since, is read again.
  Open(slow);
  ASSERT_TRUE(partlyFilled());
  const std::string first = "Folder10000/Inner/Folder10000.pb";
  SelectTreeNodeOfEntry(Tree(), EntryRef(first));
  ShowTemplate(Window(), slow, EntryRef(first));
  ASSERT_EQ(CodeViewBytes(), "Debug 1\r\n");
  WriteFilesBelow(slow, {{"Added/New.pb", "n"}, {first, "Debug 2 ; written since\r\n"}});
  RefreshShownFolder(FolderNews::Changed);
  EXPECT_FALSE(FolderLoadRunning());
  EXPECT_EQ(TreeItemCount(Tree()), 600 * 3 + 2);
  EXPECT_EQ(TemplatePathOfItem(Tree(), 0), "Added");
  EXPECT_EQ(StatusText(), "'" + slow + "' loaded");
  EXPECT_EQ(SelectedTemplate(Tree()).value_or(EntryRef()).Name, first);
  EXPECT_EQ(CodeViewBytes(), "Debug 2 ; written since\r\n");

  // The folder gone half-way: what came stays, and the window says which folder it was.
  Open(slow);
  ASSERT_TRUE(partlyFilled());
  RefreshShownFolder(FolderNews::Gone);
  EXPECT_FALSE(FolderLoadRunning());
  EXPECT_GT(TreeItemCount(Tree()), 0);
  EXPECT_EQ(e2e::WindowText(Window().archivePathField.Handle()), slow);
  EXPECT_EQ(StatusText(), UnreadableFolderText(slow, FolderMissing));

  // An archive, then the close.
  Open(slow);
  ASSERT_TRUE(partlyFilled());
  Open(archive);
  EXPECT_FALSE(FolderLoadRunning());
  EXPECT_EQ(TreeNodes(), std::vector<std::string>{"Zip.pb #1 -> Zip.pb"});
  EXPECT_EQ(ProcessThreadCount(), threads);
  Open(slow);
  ASSERT_TRUE(partlyFilled());
  Window().Close();
  EXPECT_FALSE(FolderLoadRunning());
  EXPECT_EQ(main_window::Handle, nullptr);
  EXPECT_EQ(ProcessThreadCount(), threads);
}

}  // namespace
