// Finding text in CodeView (the editing-component stand-in), and stepping through the
// results list: the tree node each row selects, wrap-around, scrolling, the found text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "codeview/search.h"
#include "platform/code_pages.h"
#include "platform/platform_state.h"
#include "search_ui.h"
#include "shell/archive_tree.h"
#include "shell/main_loop.h"
#include "shell/results_list.h"
#include "shell/search_session.h"
#include "shell/shell_state.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// F3 as the event loop runs it: from the caret, and once more from the start when nothing follows.
int FindNext(CodeViewControl view, const std::string& text, bool caseSensitive = false) {
  int p = FindInCodeView(view, text, false, caseSensitive);
  return p == -1 ? FindInCodeView(view, text, true, caseSensitive) : p;
}

class FindInCodeViewTest : public ::testing::Test {
 protected:
  SearchUi ui;
};

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ten templates in C/ make the results list taller than the control.
    std::vector<zipfix::Entry> entries = {zipfix::Stored("B/Move.pb", "; second\r\nmove it\r\n"),
                                          zipfix::Stored("A/Move.pb", "; first\r\nx = 1 ; move\r\nmove\r\n")};
    for (int i = 0; i < 10; ++i)
      entries.push_back(zipfix::Stored("C/T" + std::to_string(i) + ".pb", "; T" + std::to_string(i) + " Move\r\n"));
    zipfix::Write(folder / "nav.zip", entries);
    Env.CurrentArchive = folder / "nav.zip";
    LoadArchive(ui.main, Env.CurrentArchive);
    find_next::SearchText = "move";
  }
  void Results(const std::vector<std::string>& names) {
    std::vector<EntryRef> results;
    for (const std::string& name : names) results.push_back(EntryRef{name});
    ui.ShowResultRows(results);
  }
  TestFolder folder;
  SearchUi ui;
};

}  // namespace

TEST_F(FindInCodeViewTest, F3StepsThroughEveryOccurrenceAndWraps) {
  const std::string text = "Window = 1\r\n; a window\r\nx = 0 : WINDOW()\r\n";
  ui.ShowInView(text, false);
  const std::vector<long> starts = {0, 16, 32};
  for (int round = 0; round < 2; ++round) {
    for (long start : starts) {
      EXPECT_EQ(FindNext(ui.main.codeView, "window"), start);
      EXPECT_EQ(ui.SelectionStart(), start);
      EXPECT_EQ(ui.SelectionEnd(), start + 6);
      EXPECT_EQ(ui.Caret(), start + 6) << "the caret sits at the end of the match";
    }
  }
  EXPECT_EQ(FindInCodeView(ui.main.codeView, "window", true, false), 0) << "from the start, whatever the caret";
}

TEST_F(FindInCodeViewTest, AbsentAndEmptyTextsSelectNothing) {
  ui.ShowInView("If a\r\n  b = 2\r\nEndIf\r\n", false);
  EXPECT_EQ(FindInCodeView(ui.main.codeView, "b =", true, false), 8);
  EXPECT_EQ(FindNext(ui.main.codeView, "nowhere"), -1);
  EXPECT_EQ(ui.SelectionStart(), 8) << "the selection stays as it was";
  EXPECT_EQ(ui.SelectionEnd(), 11);

  ui.ShowInView("If a\r\n", false);
  EXPECT_EQ(FindInCodeView(ui.main.codeView, "", true, false), 0);
  EXPECT_EQ(ui.SelectionStart(), ui.SelectionEnd()) << "an empty text selects nothing";
}

TEST_F(FindInCodeViewTest, Utf8TemplateSelectsTheWordsBytes) {
  // "; café et café" in UTF-8; the search text is UTF-8 too.
  ui.ShowInView("; caf\xC3\xA9 et caf\xC3\xA9", true);
  EXPECT_EQ(FindInCodeView(ui.main.codeView, "caf\xC3\xA9", true, false), 2);
  EXPECT_EQ(ui.SelectionEnd(), 2 + 5);
  EXPECT_EQ(FindNext(ui.main.codeView, "caf\xC3\xA9"), 11);
  EXPECT_EQ(ui.SelectionEnd(), 11 + 5);
  // In an ANSI view (code page 1252) the word is looked for in its ANSI form, one byte shorter.
  ui.ShowInView("; caf\xE9", false);
  EXPECT_EQ(FindInCodeView(ui.main.codeView, "caf\xC3\xA9", true, false), 2);
  EXPECT_EQ(ui.SelectionEnd(), 2 + 4);
  // A word that code page cannot hold is not in an ANSI view, even where its UTF-8 bytes stand.
  ui.ShowInView("; \xD0\xBC\xD0\xB8\xD1\x80", false);
  EXPECT_EQ(FindInCodeView(ui.main.codeView, "\xD0\xBC\xD0\xB8\xD1\x80", true, false), -1);
  EXPECT_EQ(ui.SelectionStart(), ui.SelectionEnd());
}

// A result leads to the node of its whole path, not to the first node of its file name.
TEST_F(NavigationTest, ResultWhoseNameExistsEarlierShowsItsOwnTemplate) {
  Results({"B\\Move.pb", "A\\Move.pb"});
  ui.SelectRow(0);
  ShowSelectedResult(ui.main, CurrentResultContext());
  EXPECT_EQ(ui.SelectedTreePath(), "B/Move.pb");
  EXPECT_EQ(ui.ViewText(), "; second\r\nmove it\r\n");
  StepResult(ui.main, StepDirection::Next, CurrentResultContext());
  EXPECT_EQ(ui.SelectedTreePath(), "A/Move.pb");
  EXPECT_EQ(ui.ViewText(), "; first\r\nx = 1 ; move\r\nmove\r\n");
}

// The text the search read and kept for a result is what showing it puts in the view: the archive
// is not read again (here it could not be: it is gone).
TEST_F(NavigationTest, AResultsTextKeptByTheSearchIsShownWithoutReading) {
  std::vector<EntryRef> results;
  for (const CatalogueEntry& entry : archive_view::TreeCatalogue.entries)
    if (entry.Path == "A\\Move.pb" || entry.Path == "C\\T3.pb") results.emplace_back(entry.Path, entry.Place);
  ASSERT_EQ(results.size(), 2u);
  ui.ShowResultRows(results);
  LiveSearch.Rows().KeepText(results[0], "; as the search read it\r\nmove\r\n");
  ASSERT_TRUE(DeleteFileW(Wide(Env.CurrentArchive).c_str()));
  ui.SelectRow(0);
  ShowSelectedResult(ui.main, CurrentResultContext());
  EXPECT_EQ(ui.ViewText(), "; as the search read it\r\nmove\r\n");
  // Another result has no kept text: it is read, which the archive's absence forbids.
  ui.SelectRow(1);
  ShowSelectedResult(ui.main, CurrentResultContext());
  EXPECT_EQ(ui.ViewText(), "; as the search read it\r\nmove\r\n");
}

TEST_F(NavigationTest, ResultMatchingNoNodeKeepsTheSelection) {
  Results({"C\\T3.pb", "Gone\\Missing.pb"});
  ui.SelectRow(0);
  ShowSelectedResult(ui.main, CurrentResultContext());
  ui.SelectRow(1);
  ShowSelectedResult(ui.main, CurrentResultContext());
  EXPECT_EQ(ui.SelectedTreePath(), "C/T3.pb");
  EXPECT_EQ(ui.ViewText(), "; T3 Move\r\n");
}

TEST_F(NavigationTest, StepsWrapAroundAndShowTheFirstOccurrence) {
  Results({"C\\T0.pb", "C\\T1.pb", "A\\Move.pb"});
  ui.SelectRow(2);
  StepResult(ui.main, StepDirection::Next, CurrentResultContext());
  EXPECT_EQ(ui.SelectedRow(), 0);
  EXPECT_EQ(ui.SelectedTreePath(), "C/T0.pb");
  StepResult(ui.main, StepDirection::Previous, CurrentResultContext());
  EXPECT_EQ(ui.SelectedRow(), 2);
  EXPECT_EQ(ui.SelectedTreePath(), "A/Move.pb");
  // The found text is selected from its first occurrence, not from the caret.
  EXPECT_EQ(ui.SelectionStart(), 17);
  EXPECT_EQ(ui.SelectionEnd(), 21);
  StepResult(ui.main, StepDirection::Previous, CurrentResultContext());
  EXPECT_EQ(ui.SelectedRow(), 1);
  EXPECT_EQ(ui.ViewText(), "; T1 Move\r\n");
  EXPECT_EQ(ui.SelectionStart(), 5);
}

TEST_F(NavigationTest, StepsDoNothingWithoutASelectedRow) {
  Results({"C\\T0.pb", "C\\T1.pb"});
  ui.SelectRow(0);
  ShowSelectedResult(ui.main, CurrentResultContext());
  ui.SelectRow(-1);
  for (StepDirection direction : {StepDirection::Next, StepDirection::Previous}) {
    StepResult(ui.main, direction, CurrentResultContext());
    EXPECT_EQ(ui.SelectedRow(), -1);
    EXPECT_EQ(ui.SelectedTreePath(), "C/T0.pb");
  }
  ShowSelectedResult(ui.main, CurrentResultContext());
  EXPECT_EQ(ui.ViewText(), "; T0 Move\r\n");
}

TEST_F(NavigationTest, SteppedRowBecomesTheFirstVisibleRow) {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("C\\T" + std::to_string(i % 10) + ".pb");
  Results(names);
  ui.SelectRow(2);
  StepResult(ui.main, StepDirection::Next, CurrentResultContext());
  EXPECT_EQ(ui.SelectedRow(), 3);
  EXPECT_EQ(ui.TopRow(), 3);
  StepResult(ui.main, StepDirection::Previous, CurrentResultContext());
  EXPECT_EQ(ui.TopRow(), 2);
}
