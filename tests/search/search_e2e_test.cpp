// A search typed into the running Quillbox and started with Enter; then find next and next file.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/main_window_controls.h"
#include "support/e2e_driver.h"
#include "support/zip_writer.h"

namespace {

// Messages of the editing component only the test sends, to read the selection.
constexpr UINT SciGetSelectionStart = 2143;
constexpr UINT SciGetSelectionEnd = 2145;

const std::string WindowText = "; the window open demo\r\nIf OpenWindow(0, 0, 0, 200, 100, \"x\")\r\nEndIf\r\n";
const std::string ButtonsText = "; buttons: open a window first\r\n";

// Quillbox started on an archive of its own, with its controls at hand.
class RunningQuillbox : public ::testing::Test {
 protected:
  // Starts Quillbox on an archive of these entries and waits until the tree holds nodeCount nodes.
  void Start(const std::vector<zipfix::Entry>& entries, int nodeCount, const std::string& options = "") {
    e2e::RegisterStandInInstallation();
    zipfix::Write(archive, entries);
    folder.WriteSettings(e2e::ReopenArchiveSettings(archive) + options);
    ASSERT_TRUE(app.Start(folder));
    tree = app.Control(ArchiveTree);
    view = app.Control(CodeView);
    results = app.Control(ResultsList);
    statusBar = app.StatusBar();
    ASSERT_TRUE(tree && view && results && statusBar);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::Send(tree, TVM_GETCOUNT) == nodeCount; }));
  }

  void ClickInto(HWND control) {
    ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
    RECT rect = e2e::ScreenRectOf(control);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    Sleep(100);
  }

  void PressEnter() { e2e::PressShortcutKey(app.MainWindow(), VK_RETURN); }

  std::string SelectedTreeText() const {
    std::vector<e2e::TreeItem> items = app.TreeItems(tree);
    int selected = app.SelectedTreeIndex(tree);
    return selected < 0 ? std::string() : items[selected].text;
  }
  std::string SelectedTreePath() const { return app.SelectedTreePath(tree); }
  long SelectionStart() const { return static_cast<long>(app.SciCall(view, SciGetSelectionStart, 0, 0)); }
  long SelectionEnd() const { return static_cast<long>(app.SciCall(view, SciGetSelectionEnd, 0, 0)); }
  bool SelectionIs(long start, long end) const { return SelectionStart() == start && SelectionEnd() == end; }

  TestFolder archives;
  std::string archive = archives / "search demo.zip";
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  HWND tree = nullptr, view = nullptr, results = nullptr, statusBar = nullptr;
};

class SearchEndToEnd : public RunningQuillbox {
 protected:
  void SetUp() override {
    Start({zipfix::Stored("Demos/Window.pb", WindowText), zipfix::Stored("Readme.txt", "window open"),
           zipfix::Deflated("Gadgets/Buttons.pb", ButtonsText), zipfix::Stored("Gadgets/Empty.pb", "")},
          4);
  }
};

// Six templates named Core.pb, two of them in folders whose names differ only in letter case.
const std::vector<std::string> CoreFolders = {"Net", "LibA", "Gui", "Liba", "Gui/Widgets", "Io"};

class SharedNameEndToEnd : public RunningQuillbox {
 protected:
  void SetUp() override {
    std::vector<zipfix::Entry> entries = {zipfix::Stored("Net/Other.pb", "; other\r\n")};
    for (const std::string& name : CoreFolders) entries.push_back(zipfix::Deflated(name + "/Core.pb", TextIn(name)));
    // Folders Gui, Io, LibA, Liba, Net and Widgets, six Core.pb and Other.pb.
    Start(entries, 13, "Default_SearchOnlyInFilenames = 1\r\n");
  }
  static std::string TextIn(const std::string& folderName) { return "; the core of " + folderName + "\r\n"; }
};

}  // namespace

TEST_F(SearchEndToEnd, EnterSearchesThenFindNextAndNextFileMoveOn) {
  HWND field = app.Control(SearchTextField);
  ClickInto(field);
  e2e::TypeText("  window   open ");
  ASSERT_EQ(e2e::WindowText(field), "  window   open ");
  PressEnter();

  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 2; })) << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), (std::vector<std::string>{"Window.pb", "Buttons.pb"}));
  EXPECT_EQ(app.SelectedListRow(results), 0);
  EXPECT_TRUE(IsWindowEnabled(results));
  EXPECT_EQ(SelectedTreeText(), "Window.pb");
  EXPECT_EQ(app.CodeViewText(view), WindowText);
  // The whole normalised search text is selected where it first occurs.
  EXPECT_TRUE(SelectionIs(6, 17)) << SelectionStart() << ".." << SelectionEnd();
  EXPECT_EQ(e2e::WindowText(statusBar), "2 templates found");
  EXPECT_TRUE(IsWindowVisible(app.Control(SearchButton)));
  EXPECT_FALSE(IsWindowVisible(app.Control(SearchProgressBar)));

  // Find next (F3's action) looks for the first word only, from the caret on, and starts
  // again at the top.
  e2e::ClickButton(app.Control(FindNextButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return SelectionIs(31, 37); }, 3000)) << SelectionStart() << ".." << SelectionEnd();
  e2e::ClickButton(app.Control(FindNextButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return SelectionIs(6, 12); }, 3000)) << SelectionStart() << ".." << SelectionEnd();

  // The next result (Page Down's action), with its first "window" selected.
  e2e::ClickButton(app.Control(NextFileButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.SelectedListRow(results) == 1; }, 3000));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.CodeViewText(view) == ButtonsText; }, 3000));
  EXPECT_EQ(SelectedTreeText(), "Buttons.pb");
  EXPECT_TRUE(SelectionIs(18, 24)) << SelectionStart() << ".." << SelectionEnd();
  EXPECT_EQ(e2e::WindowText(statusBar), "Result 2 of 2");
  e2e::ClickButton(app.Control(NextFileButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.SelectedListRow(results) == 0; }, 3000));
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(statusBar) == "Result 1 of 2, wrapped to the first result"; }, 3000))
      << e2e::WindowText(statusBar);
  ASSERT_TRUE(app.Close());
}

TEST_F(SearchEndToEnd, NothingFoundLeavesTheListEmptyAndDisabled) {
  HWND field = app.Control(SearchTextField);
  ClickInto(field);
  e2e::TypeText("nowhere");
  PressEnter();
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(statusBar) == "No template found"; }))
      << e2e::WindowText(statusBar);
  EXPECT_TRUE(app.ListRows(results).empty());
  EXPECT_FALSE(IsWindowEnabled(results));
  ASSERT_TRUE(app.Close());
}

// A file-name search whose rows all read "Core.pb": stepping through them shows each of the six
// templates once, each with its own node selected, and wraps around in both directions.
TEST_F(SharedNameEndToEnd, SteppingThroughRowsOfOneNameShowsEachTemplateOnce) {
  ClickInto(app.Control(SearchTextField));
  e2e::TypeText("core");
  PressEnter();
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == CoreFolders.size(); }))
      << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), std::vector<std::string>(CoreFolders.size(), "Core.pb"));

  // Rows follow the archive's order; the first is shown by the search itself.
  auto shows = [&](size_t row) {
    return app.SelectedListRow(results) == static_cast<int>(row) &&
           app.CodeViewText(view) == TextIn(CoreFolders[row]) && SelectedTreePath() == CoreFolders[row] + "/Core.pb";
  };
  std::vector<std::string> seen;
  for (size_t row = 0; row < CoreFolders.size(); ++row) {
    EXPECT_TRUE(e2e::WaitFor([&] { return shows(row); }, 3000))
        << "row " << row << ": " << app.CodeViewText(view) << " at " << SelectedTreePath();
    seen.push_back(app.CodeViewText(view));
    e2e::ClickButton(app.Control(NextFileButton));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "no template twice";

  // After the last row the first again; back from the first to the last.
  EXPECT_TRUE(e2e::WaitFor([&] { return shows(0); }, 3000)) << SelectedTreePath();
  e2e::ClickButton(app.Control(PreviousFileButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return shows(CoreFolders.size() - 1); }, 3000)) << SelectedTreePath();
  e2e::ClickButton(app.Control(PreviousFileButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return shows(CoreFolders.size() - 2); }, 3000)) << SelectedTreePath();
  ASSERT_TRUE(app.Close());
}
