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

// Messages of the editing component only the test sends, to read the selection and the hit marks.
constexpr UINT SciGetLength = 2006;
constexpr UINT SciGetSelectionStart = 2143;
constexpr UINT SciGetSelectionEnd = 2145;
constexpr UINT SciIndicatorValueAt = 2507;
constexpr UINT SciIndicatorEnd = 2509;
constexpr int HitIndicatorNumber = 8;  // the first indicator left to the container
constexpr int CurrentHitIndicatorNumber = 9;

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
  // The runs of an indicator in the view's text, as [start, end) pairs.
  std::vector<std::pair<long, long>> IndicatorRuns(int indicator) const {
    const long length = static_cast<long>(app.SciCall(view, SciGetLength, 0, 0));
    std::vector<std::pair<long, long>> runs;
    for (long at = 0; at < length;) {
      const long end = static_cast<long>(app.SciCall(view, SciIndicatorEnd, indicator, at));
      if (app.SciCall(view, SciIndicatorValueAt, indicator, at) != 0) runs.emplace_back(at, end);
      if (end <= at) break;
      at = end;
    }
    return runs;
  }
  int MarkedRanges() const { return static_cast<int>(IndicatorRuns(HitIndicatorNumber).size()); }
  using Runs = std::vector<std::pair<long, long>>;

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
  // The first hit of either word is selected.
  EXPECT_TRUE(SelectionIs(6, 12)) << SelectionStart() << ".." << SelectionEnd();
  EXPECT_EQ(e2e::WindowText(statusBar), "2 templates found");
  EXPECT_TRUE(IsWindowVisible(app.Control(SearchButton)));
  EXPECT_FALSE(IsWindowVisible(app.Control(SearchProgressBar)));

  // Find next (F3's action) goes to the next hit of either word: "open", then the "Open" of OpenWindow.
  e2e::ClickButton(app.Control(FindNextButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return SelectionIs(13, 17); }, 3000)) << SelectionStart() << ".." << SelectionEnd();
  e2e::ClickButton(app.Control(FindNextButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return SelectionIs(27, 31); }, 3000)) << SelectionStart() << ".." << SelectionEnd();

  // The next result (Page Down's action), with its first hit ("open") selected.
  e2e::ClickButton(app.Control(NextFileButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.SelectedListRow(results) == 1; }, 3000));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.CodeViewText(view) == ButtonsText; }, 3000));
  EXPECT_EQ(SelectedTreeText(), "Buttons.pb");
  EXPECT_TRUE(SelectionIs(11, 15)) << SelectionStart() << ".." << SelectionEnd();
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

namespace {

// Templates with "window" in their text: as part of other words, in letter cases, with CRLF and
// LF line ends; Open.pb has it only inside OpenWindow, Plain.pb not at all.
struct HitTemplate {
  std::string path, text;
};
const std::vector<HitTemplate> HitTemplates = {
    {"Demos/Window.pb", "; window demo\r\nOpenWindow(0, 0, 0, 200, 100, \"Window\")\r\nEndIf\r\n"},
    {"Demos/Open.pb", "OpenWindow(1)\r\n"},
    {"Gadgets/Buttons.pb", "; buttons need a window\r\n"},
    {"Gadgets/Plain.pb", "; nothing here\r\n"},
    {"Tools/Many.pb", "window\nwindow window\n"},
};

// Where the word occurs in the text, letter case folded (ASCII), not overlapping.
std::vector<long> Occurrences(std::string text, const std::string& word) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::vector<long> at;
  for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + word.size()))
    at.push_back(static_cast<long>(p));
  return at;
}

class HitWalkEndToEnd : public RunningQuillbox {
 protected:
  void SetUp() override {
    std::vector<zipfix::Entry> entries;
    for (const HitTemplate& t : HitTemplates) entries.push_back(zipfix::Deflated(t.path, t.text));
    Start(entries, 8);  // folders Demos, Gadgets, Tools and five templates
  }

  void SearchFor(const std::string& text) {
    ClickInto(app.Control(SearchTextField));
    e2e::TypeText(text);
    PressEnter();
  }

  // One step of a walk: result row, its template and the hit's offset and length.
  struct Step {
    int row;
    const HitTemplate* shown;
    long offset;
  };
  // Every hit of "window" in the results' texts, in list order.
  static std::vector<Step> EveryHit() {
    std::vector<Step> steps;
    int row = 0;
    for (const HitTemplate& t : HitTemplates) {
      std::vector<long> hits = Occurrences(t.text, "window");
      if (hits.empty()) continue;
      for (long offset : hits) steps.push_back({row, &t, offset});
      ++row;
    }
    return steps;
  }

  bool Shows(const Step& step) const {
    return app.SelectedListRow(results) == step.row && app.CodeViewText(view) == step.shown->text &&
           SelectionIs(step.offset, step.offset + 6);
  }
  std::string Where() const {
    return "row " + std::to_string(app.SelectedListRow(results)) + ", selection " + std::to_string(SelectionStart()) +
           ".." + std::to_string(SelectionEnd()) + ", status " + e2e::WindowText(statusBar);
  }
};

}  // namespace

// F3 from the first hit visits every hit of every result once, in list order, and comes round to
// the first; Shift+F3 goes back through them in reverse. Each template shown has its own hits,
// and no others, marked.
TEST_F(HitWalkEndToEnd, F3VisitsEveryHitOfEveryResultOnceAndShiftF3GoesBack) {
  SearchFor("window");
  const std::vector<Step> steps = EveryHit();
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 4; })) << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), (std::vector<std::string>{"Window.pb", "Open.pb", "Buttons.pb", "Many.pb"}));

  auto expectAt = [&](const Step& step, const char* when) {
    EXPECT_TRUE(e2e::WaitFor([&] { return Shows(step); }, 3000))
        << when << ": expected row " << step.row << " at " << step.offset << "; " << Where();
    EXPECT_EQ(MarkedRanges(), static_cast<int>(Occurrences(step.shown->text, "window").size())) << when;
    // The selected hit, and it alone, has the current hit's mark.
    EXPECT_EQ(IndicatorRuns(CurrentHitIndicatorNumber), (Runs{{step.offset, step.offset + 6}})) << when;
  };
  expectAt(steps[0], "after the search");
  for (size_t i = 1; i <= steps.size(); ++i) {
    e2e::PressShortcutKey(app.MainWindow(), VK_F3);
    expectAt(steps[i % steps.size()], "F3");
  }
  // "Hit 2 of 3 · 'Demos/Window.pb' · result 1 of 4" one step on.
  e2e::PressShortcutKey(app.MainWindow(), VK_F3);
  expectAt(steps[1], "F3 once more");
  EXPECT_EQ(e2e::WindowText(statusBar), "Hit 2 of 3 \xC2\xB7 'Demos/Window.pb' \xC2\xB7 result 1 of 4");

  for (size_t back = 1; back <= steps.size() + 1; ++back) {
    e2e::PressShortcutKeyWith(app.MainWindow(), VK_SHIFT, VK_F3);
    expectAt(steps[(steps.size() + 1 - back) % steps.size()], "Shift+F3");
  }
  ASSERT_TRUE(app.Close());
}

// With "Whole words" a word inside another (OpenWindow) is no hit: Open.pb is not found, and
// Window.pb shows its two whole ones marked. A template picked in the tree has no marks.
TEST_F(HitWalkEndToEnd, WholeWordsLeavesOutWordsInsideOthers) {
  HWND wholeWords = app.Control(WholeWordsBox);
  ASSERT_TRUE(wholeWords);
  EXPECT_EQ(e2e::WindowText(wholeWords), "Whole words");
  e2e::ClickButton(wholeWords);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::Send(wholeWords, BM_GETCHECK) == BST_CHECKED; }, 3000));
  SearchFor("window");
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 3; })) << e2e::WindowText(statusBar);
  EXPECT_EQ(app.ListRows(results), (std::vector<std::string>{"Window.pb", "Buttons.pb", "Many.pb"}));
  EXPECT_TRUE(e2e::WaitFor([&] { return SelectionIs(2, 8) && MarkedRanges() == 2; }, 3000)) << Where();
  e2e::PressShortcutKey(app.MainWindow(), VK_F3);
  EXPECT_TRUE(e2e::WaitFor([&] { return SelectionIs(46, 52); }, 3000)) << Where();  // the "Window" in quotes

  e2e::ClickButton(wholeWords);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::Send(wholeWords, BM_GETCHECK) == BST_UNCHECKED; }, 3000));
  e2e::ClickButton(app.Control(SearchButton));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.ListRows(results).size() == 4; }, 5000)) << e2e::WindowText(statusBar);
  EXPECT_TRUE(e2e::WaitFor([&] { return MarkedRanges() == 3; }, 3000)) << Where();

  // Open.pb from the tree: its OpenWindow is no hit of a result shown, so nothing is marked.
  std::vector<e2e::TreeItem> items = app.TreeItems(tree);
  auto open = std::find_if(items.begin(), items.end(), [](const e2e::TreeItem& item) { return item.text == "Open.pb"; });
  ASSERT_NE(open, items.end());
  e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(open->handle));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.CodeViewText(view) == HitTemplates[1].text; }, 3000));
  EXPECT_EQ(MarkedRanges(), 0);
  EXPECT_TRUE(IndicatorRuns(CurrentHitIndicatorNumber).empty());
  ASSERT_TRUE(app.Close());
}
