// The star button's menu rows: favourites, the recent archives that still exist, adding the open one.
#include <gtest/gtest.h>

#include <set>

#include "shell/favorites_menu.h"

namespace {

using Kind = StarMenuRow::Kind;

// "F:text", "R:text", "-", "+" (add, enabled) or "(+)" (disabled), with "*" after a checked row.
std::vector<std::string> Shape(const std::vector<StarMenuRow>& rows) {
  std::vector<std::string> shape;
  for (const StarMenuRow& row : rows) {
    std::string s;
    // A kind with no case here leaves the text empty, so such a row turns up as "" in the shape
    // and the comparison fails.
    switch (row.kind) {
      case Kind::Favorite: s = "F:" + row.text; break;
      case Kind::Recent: s = "R:" + row.text; break;
      case Kind::Separator: s = "-"; break;
      case Kind::AddFavorite: s = row.enabled ? "+" : "(+)"; break;
    }
    if (row.checked) s += "*";
    shape.push_back(s);
  }
  return shape;
}

}  // namespace

TEST(StarMenuRows, FavouritesRecentAndAddingTheOpenArchive) {
  // The lookup compares exact bytes. C:\gone\Deleted.zip is left out, so its row must vanish. The
  // Tips & Tricks favourite is left out too, yet its row is expected in each case that passes it:
  // only recent archives are tested for existence.
  const std::set<std::string> existing = {"C:\\a\\One.zip", "C:\\b\\Two & Co.zip", "C:\\c\\Three.zip"};
  auto exists = [&](const std::string& path) { return existing.count(path) > 0; };
  const std::vector<Favorite> favorites = {{"One.zip", "C:\\a\\One.zip"}, {"Tips & Tricks.zip", "C:\\t\\Tips & Tricks.zip"}};
  const std::vector<std::string> recent = {"C:\\b\\Two & Co.zip", "C:\\gone\\Deleted.zip", "C:\\c\\Three.zip"};
  struct Case {
    const char* what;
    std::vector<Favorite> favorites;
    std::vector<std::string> recent;
    std::string open;
    std::vector<std::string> shape;
  };
  // Row texts double each '&', because a menu takes a single one as the mark of an access key. The
  // open path c:/C/three.ZIP must check the row of C:\c\Three.zip, so neither letter case nor the
  // direction of slashes may count in that match.
  const Case cases[] = {
      {"nothing at all", {}, {}, "", {}},
      {"no archive open: no add item, no trailing separator", favorites, recent, "",
       {"F:One.zip", "F:Tips && Tricks.zip", "-", "R:C:\\b\\Two && Co.zip", "R:C:\\c\\Three.zip"}},
      {"a recent one open: checked, and it can be added", favorites, recent, "c:/C/three.ZIP",
       {"F:One.zip", "F:Tips && Tricks.zip", "-", "R:C:\\b\\Two && Co.zip", "R:C:\\c\\Three.zip*", "-", "+"}},
      {"a favourite open: checked, adding disabled", favorites, recent, "C:\\a\\One.zip",
       {"F:One.zip*", "F:Tips && Tricks.zip", "-", "R:C:\\b\\Two && Co.zip", "R:C:\\c\\Three.zip", "-", "(+)"}},
      {"only recent ones", {}, recent, "C:\\b\\Two & Co.zip",
       {"R:C:\\b\\Two && Co.zip*", "R:C:\\c\\Three.zip", "-", "+"}},
      {"only favourites, every recent one gone", favorites, {"C:\\gone\\Deleted.zip"}, "C:\\x.zip",
       {"F:One.zip", "F:Tips && Tricks.zip", "-", "+"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StarMenuRow> rows = StarMenuRows(c.favorites, c.recent, c.open, exists);
    EXPECT_EQ(Shape(rows), c.shape);
    for (const StarMenuRow& row : rows) {
      if (row.kind == Kind::Favorite || row.kind == Kind::Recent) {
        EXPECT_FALSE(row.path.empty());
      }
    }
  }
  // A row opens its own path, not its menu text.
  std::vector<StarMenuRow> rows = StarMenuRows(favorites, recent, "", exists);
  // Without an open archive the rows are two favourites (0 and 1), the separator (2) and the
  // surviving recent ones (from 3). Both paths checked hold a single '&' where the menu text has
  // two, so a path copied from the text would fail.
  EXPECT_EQ(rows[1].path, "C:\\t\\Tips & Tricks.zip");
  EXPECT_EQ(rows[3].path, "C:\\b\\Two & Co.zip");
}
