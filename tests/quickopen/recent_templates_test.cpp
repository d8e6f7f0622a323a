// The list of templates shown most recently.
#include <gtest/gtest.h>

#include "quickopen/recent_templates.h"

namespace {

using Paths = std::vector<std::string>;

RecentTemplates After(const Paths& shown, size_t capacity = RecentTemplates::DefaultCapacity) {
  RecentTemplates recent(capacity);
  for (const std::string& path : shown) recent.Push(path);
  return recent;
}

TEST(RecentTemplatesTest, NewestFirstWithoutRepeats) {
  struct Case {
    Paths shown;
    Paths expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{"A.pb", "B.pb", "C.pb"}, {"C.pb", "B.pb", "A.pb"}},
      {{"A.pb", "B.pb", "A.pb"}, {"A.pb", "B.pb"}},            // shown again: to the front, once
      {{"A.pb", "A.pb", "A.pb"}, {"A.pb"}},
      {{"A.pb", "B.pb", "C.pb", "B.pb"}, {"B.pb", "C.pb", "A.pb"}},  // from the middle
      {{"A.pb", "", "B.pb"}, {"B.pb", "A.pb"}},                // nothing shown is no entry
      {{"a.pb", "A.pb"}, {"A.pb", "a.pb"}},                    // archive paths are told apart exactly
  };
  for (const Case& c : cases) EXPECT_EQ(After(c.shown).NewestFirst(), c.expected) << ::testing::PrintToString(c.shown);
}

TEST(RecentTemplatesTest, OldestDropsOutPastTheCapacity) {
  EXPECT_EQ(After({"A", "B", "C", "D"}, 3).NewestFirst(), (Paths{"D", "C", "B"}));
  // One already listed moves to the front and pushes nothing out.
  EXPECT_EQ(After({"A", "B", "C", "A"}, 3).NewestFirst(), (Paths{"A", "C", "B"}));
  EXPECT_TRUE(After({"A"}, 0).NewestFirst().empty());

  Paths many;
  for (int i = 0; i < 60; ++i) many.push_back("T" + std::to_string(i) + ".pb");
  const Paths kept = After(many).NewestFirst();
  ASSERT_EQ(kept.size(), RecentTemplates::DefaultCapacity);
  EXPECT_EQ(kept.front(), "T59.pb");
  EXPECT_EQ(kept.back(), "T10.pb");
}

TEST(RecentTemplatesTest, ClearForgetsEverything) {
  RecentTemplates recent = After({"A", "B"});
  recent.Clear();
  EXPECT_TRUE(recent.NewestFirst().empty());
  recent.Push("C");
  EXPECT_EQ(recent.NewestFirst(), (Paths{"C"}));
}

}  // namespace
