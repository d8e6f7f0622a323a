// A folder's walk after a change against the one before: what stays selected, whether the shown
// template is read again, which search results remain, and what the status bar says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/catalogue.h"
#include "archive/folder_refresh.h"

namespace {

// Checks how a folder's new listing is weighed against the old one, without touching a disk. Small
// file lists become catalogues, PlanRefresh compares the old and new ones together with what the
// window had selected, shown and found, and RefreshStatusText words the resulting plan. A table of
// cases covers edits, additions, removals and renames, and a separate test covers a shown template
// absent from the old listing. The tests share one constant starting listing, so each outcome
// follows from its own new listing and window state.
struct File {
  std::string path;
  uint32_t size;
  uint64_t time;
};

// Keeps the order given and sorts nothing, so a case's listing reaches PlanRefresh just as its row
// writes it.
std::vector<CatalogueEntry> Listing(const std::vector<File>& files) {
  std::vector<CatalogueEntry> catalogue;
  for (const File& file : files) {
    catalogue.push_back(MakeCatalogueEntry(file.path, file.size));
    // MakeCatalogueEntry is given only path and size here, so the time is set on the entry just
    // appended; without it a rewrite that keeps the size could not be told apart.
    catalogue.back().Time = file.time;
  }
  return catalogue;
}

// Keeps order and spelling, so comparing the names also checks the sequence of the results and
// their letter case and separators.
std::vector<std::string> Names(const std::vector<EntryRef>& results) {
  std::vector<std::string> names;
  for (const EntryRef& result : results) names.push_back(result.Name);
  return names;
}

// All times are 100, so a row can change time alone (100 to 200) or size alone (10 to 11), and
// either must count as a change.
const std::vector<File> Before = {{"Main.pb", 10, 100}, {"Lib\\Draw.pbi", 20, 100}, {"Lib\\Net.pbi", 30, 100}};

TEST(FolderRefresh, SelectionShownTemplateAndResultsFollowTheFiles) {
  struct Case {
    const char* what;
    std::vector<File> after;
    // An empty string stands for nothing selected or nothing shown.
    std::string selected, shown;  // before
    // The two differ once a file is gone: the selection becomes empty, while the shown path keeps
    // the old name, which the status text quotes.
    std::string selectedAfter, shownPath;
    ShownAfterRefresh state;
    std::vector<std::string> results;  // of {Main.pb, Lib/Draw.pbi, Lib\Net.pbi}
    std::string status;
  };
  const std::vector<Case> cases = {
      {"nothing of the templates changed", Before, "Main.pb", "Main.pb", "Main.pb", "Main.pb",
       ShownAfterRefresh::Unchanged, {"Main.pb", "Lib\\Draw.pbi", "Lib\\Net.pbi"}, ""},
      {"the shown file written again, same size",
       {{"Main.pb", 10, 200}, {"Lib\\Draw.pbi", 20, 100}, {"Lib\\Net.pbi", 30, 100}}, "Main.pb", "Main.pb",
       "Main.pb", "Main.pb", ShownAfterRefresh::Changed, {"Main.pb", "Lib\\Draw.pbi", "Lib\\Net.pbi"},
       "Folder changed: 1 template changed"},
      {"the shown file grown, same time",
       {{"Main.pb", 11, 100}, {"Lib\\Draw.pbi", 20, 100}, {"Lib\\Net.pbi", 30, 100}}, "", "Main.pb", "",
       "Main.pb", ShownAfterRefresh::Changed, {"Main.pb", "Lib\\Draw.pbi", "Lib\\Net.pbi"},
       "Folder changed: 1 template changed"},
      {"another file changed, one added",
       {{"Main.pb", 10, 100}, {"Lib\\Draw.pbi", 21, 300}, {"Lib\\Net.pbi", 30, 100}, {"New.pb", 1, 300}},
       "Lib\\Net.pbi", "Main.pb", "Lib\\Net.pbi", "Main.pb", ShownAfterRefresh::Unchanged,
       {"Main.pb", "Lib\\Draw.pbi", "Lib\\Net.pbi"}, "Folder changed: 1 template added, 1 changed"},
      {"the selected and shown file removed, a result with it",
       {{"Main.pb", 10, 100}, {"Lib\\Net.pbi", 30, 100}}, "Lib\\Draw.pbi", "Lib\\Draw.pbi", "", "Lib\\Draw.pbi",
       ShownAfterRefresh::Gone, {"Main.pb", "Lib\\Net.pbi"},
       "Folder changed: 1 template removed; 'Lib\\Draw.pbi' no longer exists; 1 search result no longer exists"},
      {"a folder renamed: its files are gone, others added",
       {{"Main.pb", 10, 100}, {"Library\\Draw.pbi", 20, 100}, {"Library\\Net.pbi", 30, 100}}, "Lib\\Net.pbi",
       "Main.pb", "", "Main.pb", ShownAfterRefresh::Unchanged, {"Main.pb"},
       "Folder changed: 2 templates added, 2 removed; 2 search results no longer exist"},
      {"renamed in letter case only: the same file to Windows, under its new name",
       {{"MAIN.PB", 10, 100}, {"Lib\\Draw.pbi", 20, 100}, {"lib\\net.pbi", 30, 100}}, "Lib\\Net.pbi", "Main.pb",
       "lib\\net.pbi", "MAIN.PB", ShownAfterRefresh::Changed, {"MAIN.PB", "Lib\\Draw.pbi", "lib\\net.pbi"},
       "Folder changed: 2 templates added, 2 removed"},
      {"everything gone", {}, "Main.pb", "Main.pb", "", "Main.pb", ShownAfterRefresh::Gone, {},
       "Folder changed: 3 templates removed; 'Main.pb' no longer exists; 3 search results no longer exist"},
      {"nothing selected or shown", Before, "", "", "", "", ShownAfterRefresh::Unchanged,
       {"Main.pb", "Lib\\Draw.pbi", "Lib\\Net.pbi"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownBeforeRefresh shown;
    shown.Selected = c.selected;
    shown.Shown = c.shown;
    // A result may be named with either separator, as a name search of an archive gives it.
    shown.Results = {EntryRef("Main.pb"), EntryRef("Lib/Draw.pbi"), EntryRef("Lib\\Net.pbi")};
    // Both catalogues are built afresh for each row, so no row can affect the next.
    RefreshPlan plan = PlanRefresh(Listing(Before), Listing(c.after), shown);
    EXPECT_EQ(plan.Selected, c.selectedAfter);
    EXPECT_EQ(plan.Shown, c.state);
    EXPECT_EQ(plan.ShownPath, c.shownPath);
    // The result given as Lib/Draw.pbi is expected back as Lib\Draw.pbi, and after a change of
    // letter case Main.pb comes back as MAIN.PB.
    EXPECT_EQ(Names(plan.Results), c.results);
    // For the renamed folder, 3 results before and 1 left make 2 gone. The subtraction is
    // unsigned, so a row must not expect more than three results.
    EXPECT_EQ(plan.ResultsGone, shown.Results.size() - c.results.size());
    EXPECT_EQ(RefreshStatusText(plan), c.status);
  }
}

// A template the window showed before the first walk knew of it is read again, not kept.
TEST(FolderRefresh, AShownTemplateTheOldWalkDidNotListIsReadAgain) {
  ShownBeforeRefresh shown;
  shown.Shown = "New.pb";
  RefreshPlan plan = PlanRefresh(Listing(Before), Listing({{"New.pb", 5, 100}}), shown);
  EXPECT_EQ(plan.Shown, ShownAfterRefresh::Changed);
  // The counts compare the two listings alone: New.pb counts as added although it was already
  // shown, and the three earlier files as removed.
  EXPECT_EQ(plan.Added, 1u);
  EXPECT_EQ(plan.Removed, 3u);
}

}  // namespace
