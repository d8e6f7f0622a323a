// The results list's rows: their columns' texts, and the orders a click on a header gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "shell/results_list.h"

namespace {

SearchHit Hit(const std::string& name, int hits, int line = 0, const std::string& lineText = "") {
  return SearchHit{EntryRef(name), hits, line, lineText};
}

// Rows in the search's order: names that sort differently by name, by folder and by hits, with
// ties in each so that the search's order among equals shows.
std::vector<SearchHit> Fixture() {
  return {Hit("Gadgets\\Canvas.pb", 2, 7, "CreateImage(0, 10, 10)"), Hit("Zoo/alpha.pb", 5, 1, "x"),
          Hit("Beta.pbi", 2, 3, "y"), Hit("Gadgets/Lib/Canvas.pb", 9, 12, "z"), Hit("Audio\\beta.pb", 5, 2, "w")};
}

std::vector<std::string> Names(const ResultRows& rows) {
  std::vector<std::string> names;
  for (size_t row = 0; row < rows.Count(); ++row) names.push_back(rows.At(row).Entry.Name);
  return names;
}

std::vector<int> HitCounts(const ResultRows& rows) {
  std::vector<int> counts;
  for (size_t row = 0; row < rows.Count(); ++row) counts.push_back(rows.At(row).Hits);
  return counts;
}

const std::vector<std::string> SearchOrder = {"Gadgets\\Canvas.pb", "Zoo/alpha.pb", "Beta.pbi",
                                              "Gadgets/Lib/Canvas.pb", "Audio\\beta.pb"};

}  // namespace

TEST(ResultRows, ColumnTexts) {
  ResultRows rows;
  rows.Append(Fixture());
  rows.Append({Hit("Names/Only.pb", 1)});  // a names search: no line
  struct Case {
    size_t row;
    ResultColumn column;
    std::string text;
  };
  const Case cases[] = {
      {0, ResultColumn::Name, "Canvas.pb"},
      {0, ResultColumn::Hits, "2"},
      {0, ResultColumn::FirstHit, "7: CreateImage(0, 10, 10)"},
      {0, ResultColumn::Folder, "Gadgets"},
      {3, ResultColumn::Folder, "Gadgets/Lib"},  // '/' separators, none at the end
      {4, ResultColumn::Folder, "Audio"},
      {2, ResultColumn::Folder, ""},  // at the top
      {5, ResultColumn::FirstHit, ""},
      {5, ResultColumn::Hits, "1"},
      {6, ResultColumn::Name, ""},  // no such row
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows.Text(c.row, c.column), c.text) << "row " << c.row << " column " << static_cast<int>(c.column);
}

TEST(ResultRows, HeaderClicksSortReverseAndGoBack) {
  struct Case {
    ResultColumn column;
    std::vector<std::string> first, second;  // after one click, after two
  };
  const Case cases[] = {
      // Names without regard to ASCII case; equal names keep the search's order.
      {ResultColumn::Name,
       {"Zoo/alpha.pb", "Audio\\beta.pb", "Beta.pbi", "Gadgets\\Canvas.pb", "Gadgets/Lib/Canvas.pb"},
       {"Gadgets\\Canvas.pb", "Gadgets/Lib/Canvas.pb", "Beta.pbi", "Audio\\beta.pb", "Zoo/alpha.pb"}},
      // Most hits first; then fewest first, equals still in the search's order.
      {ResultColumn::Hits,
       {"Gadgets/Lib/Canvas.pb", "Zoo/alpha.pb", "Audio\\beta.pb", "Gadgets\\Canvas.pb", "Beta.pbi"},
       {"Gadgets\\Canvas.pb", "Beta.pbi", "Zoo/alpha.pb", "Audio\\beta.pb", "Gadgets/Lib/Canvas.pb"}},
      {ResultColumn::Folder,
       {"Beta.pbi", "Audio\\beta.pb", "Gadgets\\Canvas.pb", "Gadgets/Lib/Canvas.pb", "Zoo/alpha.pb"},
       {"Zoo/alpha.pb", "Gadgets/Lib/Canvas.pb", "Gadgets\\Canvas.pb", "Audio\\beta.pb", "Beta.pbi"}},
  };
  for (const Case& c : cases) {
    ResultRows rows;
    rows.Append(Fixture());
    rows.ClickColumn(c.column);
    EXPECT_TRUE(rows.Sorted());
    EXPECT_EQ(Names(rows), c.first) << static_cast<int>(c.column);
    rows.ClickColumn(c.column);
    EXPECT_EQ(Names(rows), c.second) << static_cast<int>(c.column);
    rows.ClickColumn(c.column);
    EXPECT_FALSE(rows.Sorted());
    EXPECT_EQ(Names(rows), SearchOrder) << static_cast<int>(c.column);
  }
}

TEST(ResultRows, AnotherColumnSortsAfreshAndTheFirstHitColumnDoesNot) {
  ResultRows rows;
  rows.Append(Fixture());
  rows.ClickColumn(ResultColumn::FirstHit);
  EXPECT_FALSE(rows.Sorted());
  EXPECT_EQ(Names(rows), SearchOrder);
  rows.ClickColumn(ResultColumn::Name);
  rows.ClickColumn(ResultColumn::Name);  // reversed
  rows.ClickColumn(ResultColumn::Hits);  // another column: most hits first again, not reversed
  EXPECT_EQ(rows.At(0).Entry.Name, "Gadgets/Lib/Canvas.pb");
}

// Rows that arrive while the list is sorted go to their places, in every sorted order: the list
// ends as if all of them had been there before the clicks; the entries follow the rows.
TEST(ResultRows, RowsArrivingWhileSortedTakeTheirPlaces) {
  // Many ties in every column, so that the search's order among equals shows.
  std::vector<SearchHit> all = Fixture();
  const char* names[] = {"a.pb", "B.pb", "c.pbi", "b.pb"};
  const char* folders[] = {"", "Lib/", "lib/", "Zoo/Deep/"};
  for (int i = 0; i < 120; ++i)
    all.push_back(Hit(std::string(folders[(i * 7) % 4]) + names[(i * 5 + i / 4) % 4], (i * 3) % 5 + 1));
  for (ResultColumn column : {ResultColumn::Name, ResultColumn::Hits, ResultColumn::Folder}) {
    for (int clicks : {1, 2}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(column)) + (clicks == 2 ? " reversed" : ""));
      ResultRows whole;
      whole.Append(all);
      for (int i = 0; i < clicks; ++i) whole.ClickColumn(column);

      ResultRows arriving;
      arriving.Append({all[0], all[1]});
      for (int i = 0; i < clicks; ++i) arriving.ClickColumn(column);
      for (size_t next = 2, batch = 1; next < all.size(); next += batch, batch = batch % 7 + 1) {
        const size_t end = std::min(all.size(), next + batch);
        arriving.Append(std::vector<SearchHit>(all.begin() + static_cast<std::ptrdiff_t>(next),
                                               all.begin() + static_cast<std::ptrdiff_t>(end)));
      }
      EXPECT_EQ(Names(arriving), Names(whole));
      EXPECT_EQ(HitCounts(arriving), HitCounts(whole));
      std::vector<EntryRef> entries = arriving.Entries();
      ASSERT_EQ(entries.size(), arriving.Count());
      for (size_t row = 0; row < arriving.Count(); ++row) EXPECT_EQ(entries[row].Name, arriving.At(row).Entry.Name);
    }
  }
  // The five of the fixture, most hits first.
  ResultRows rows;
  rows.Append({all[0], all[1]});
  rows.ClickColumn(ResultColumn::Hits);
  rows.Append({all[2], all[3], all[4]});
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"Gadgets/Lib/Canvas.pb", "Zoo/alpha.pb", "Audio\\beta.pb",
                                                   "Gadgets\\Canvas.pb", "Beta.pbi"}));
  rows.Clear();
  EXPECT_EQ(rows.Count(), 0u);
  EXPECT_FALSE(rows.Sorted());
}
