// The stand-in's indicators and markers as the editing component keeps them, without a window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "decorations.h"

namespace {

using RangeList = std::vector<std::pair<long, long>>;

// The ranges of indicator n that carry a value, walked as a container would walk them.
RangeList Ranges(const Indicators& indicators, int n, long length) {
  RangeList ranges;
  for (long pos = 0; pos < length;) {
    const long end = indicators.RunEnd(n, pos);
    if (end <= pos) break;
    if (indicators.ValueAt(n, pos)) ranges.emplace_back(pos, end);
    pos = end;
  }
  return ranges;
}



TEST(Indicators, FillsOnlyRangesThatEndInsideTheText) {
  struct Case {
    long position, length;
    RangeList filled;
  } cases[] = {
      {2, 3, {{2, 5}}},
      {0, 10, {{0, 10}}},
      {8, 2, {{8, 10}}},
      {8, 3, {}},     // runs past the end: nothing at all, not the part inside
      {20, 1, {}},
      {-3, 5, {{0, 2}}},  // a negative start counts from 0
      {4, 0, {}},
      {4, -2, {}},
  };
  for (const Case& c : cases) {
    Indicators indicators;
    indicators.SetLength(10);
    indicators.SetCurrent(8);
    const bool changed = indicators.Fill(c.position, c.length, indicators.Value(), nullptr, nullptr);
    EXPECT_EQ(changed, !c.filled.empty()) << c.position << "+" << c.length;
    EXPECT_EQ(Ranges(indicators, 8, 10), c.filled) << c.position << "+" << c.length;
    EXPECT_EQ(indicators.Exists(8), !c.filled.empty());
  }
}

TEST(Indicators, NumbersPast35AreNeverFilled) {
  Indicators indicators;
  indicators.SetLength(10);
  for (int n : {-1, 36, 100}) {
    indicators.SetCurrent(n);
    EXPECT_FALSE(indicators.Fill(0, 4, 1, nullptr, nullptr)) << n;
    EXPECT_EQ(indicators.ValueAt(n, 1), 0) << n;
  }
  indicators.SetCurrent(35);
  EXPECT_TRUE(indicators.Fill(0, 4, 1, nullptr, nullptr));
  // Only 0-31 have a bit in the mask; the input method's 32-35 do not.
  indicators.SetCurrent(9);
  indicators.Fill(2, 4, 1, nullptr, nullptr);
  EXPECT_EQ(indicators.AllOnFor(3), 1u << 9);
  EXPECT_EQ(indicators.AllOnFor(8), 0u);
}

TEST(Indicators, ValuesRunsAndClearing) {
  Indicators indicators;
  indicators.SetLength(12);
  indicators.SetCurrent(8);
  indicators.SetValue(0);  // 0 means 1
  EXPECT_EQ(indicators.Value(), 1);
  indicators.SetValue(2);
  indicators.Fill(2, 3, indicators.Value(), nullptr, nullptr);
  indicators.SetValue(1);
  indicators.Fill(5, 2, indicators.Value(), nullptr, nullptr);  // adjacent, another value: two runs
  indicators.Fill(9, 3, indicators.Value(), nullptr, nullptr);  // up to the end
  EXPECT_EQ(Ranges(indicators, 8, 12), (RangeList{{2, 5}, {5, 7}, {9, 12}}));
  EXPECT_EQ(indicators.ValueAt(8, 3), 2);
  EXPECT_EQ(indicators.ValueAt(8, 12), 1);   // the end gives the last byte's value
  EXPECT_EQ(indicators.ValueAt(8, -4), 0);   // before the start, the first byte's
  EXPECT_EQ(indicators.RunStart(8, 6), 5);
  EXPECT_EQ(indicators.RunEnd(8, 0), 2);
  // A new current indicator sets the value back to 1.
  indicators.SetValue(7);
  indicators.SetCurrent(8);
  EXPECT_EQ(indicators.Value(), 1);
  // Clearing part, then all: the indicator no longer exists, and its queries give 0.
  long start = 0, length = 0;
  EXPECT_TRUE(indicators.Fill(0, 6, 0, &start, &length));
  EXPECT_EQ(std::make_pair(start, length), std::make_pair(2L, 4L));  // only what changed
  EXPECT_EQ(Ranges(indicators, 8, 12), (RangeList{{6, 7}, {9, 12}}));
  indicators.Fill(0, 12, 0, nullptr, nullptr);
  EXPECT_FALSE(indicators.Exists(8));
  EXPECT_EQ(indicators.RunEnd(8, 3), 0);
  // A replaced text takes every indicator; text added at the end carries none.
  indicators.Fill(0, 4, 1, nullptr, nullptr);
  indicators.Append(5);
  EXPECT_EQ(Ranges(indicators, 8, 17), (RangeList{{0, 4}}));
  indicators.SetLength(17);
  EXPECT_FALSE(indicators.Exists(8));
}

TEST(LineMarkers, AddGetNextAndDelete) {
  LineMarkers markers(5);
  EXPECT_GT(markers.Add(1, 3), 0);
  EXPECT_GT(markers.Add(3, 3), 0);
  EXPECT_GT(markers.Add(3, 31), 0);
  for (auto bad : {std::make_pair(5L, 3), std::make_pair(-1L, 3), std::make_pair(2L, 32), std::make_pair(2L, -1)})
    EXPECT_EQ(markers.Add(bad.first, bad.second), -1) << bad.first << " " << bad.second;
  EXPECT_EQ(markers.Get(3), (1u << 3) | (1u << 31));
  EXPECT_EQ(markers.Get(9), 0u);
  EXPECT_EQ(markers.Next(0, 1u << 3), 1);
  EXPECT_EQ(markers.Next(2, 1u << 3), 3);
  EXPECT_EQ(markers.Next(4, 1u << 3), -1);
  EXPECT_EQ(markers.Next(-7, 1u << 31), 3);
  EXPECT_EQ(markers.Previous(2, 1u << 3), 1);
  markers.DeleteAll(3);
  EXPECT_EQ(markers.Get(1), 0u);
  EXPECT_EQ(markers.Get(3), 1u << 31);
  markers.DeleteAll(-1);
  EXPECT_EQ(markers.Next(0, ~0u), -1);
}

// As the component deletes lines, their markers go to the line before; a new text inserted at
// the start of that line pushes it, markers and all, to the end.
TEST(LineMarkers, AReplacedTextKeepsTheOldMarkersOnItsLastLine) {
  LineMarkers markers(6);
  markers.Add(0, 1);
  markers.Add(4, 2);
  markers.ReplaceAll(1);
  EXPECT_EQ(markers.Get(0), 0b110u);
  markers.Append(3, true);  // three lines added to the empty text
  EXPECT_EQ(markers.Get(0), 0u);
  EXPECT_EQ(markers.Get(2), 0b110u);
  markers.Append(3, false);  // more text on the last line: the markers stay
  EXPECT_EQ(markers.Get(2), 0b110u);
}

}  // namespace
