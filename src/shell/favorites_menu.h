// favorites_menu::Menu: the popup under FavoritesButton. It lists the favourite archives, then the ones
// opened recently, then an item that makes the open archive a favourite. The choice arrives
// later at MainWindow as a menu event (item n = row n of the menu last shown).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_record.h"

// A favourite's name as a menu item text: every '&' doubled, since a single one would only
// underline the letter after it.
std::string FavoriteMenuText(const std::string& name);

struct StarMenuRow {
  enum class Kind { Favorite, Separator, Recent, AddFavorite };
  Kind kind = Kind::Favorite;
  std::string text;  // as the menu shows it ('&' doubled)
  std::string path;  // what choosing the row opens ("" for the separator and AddFavorite)
  bool checked = false;  // the archive open now
  bool enabled = true;
};

// The menu's rows: the favourites, a separator, the recent archives newest first that still
// exist, a separator, "Add to favourites" for the open archive (none open: no such item; a
// favourite already: disabled). The open archive is checked wherever it is listed.
std::vector<StarMenuRow> StarMenuRows(const std::vector<Favorite>& favorites, const std::vector<std::string>& recent,
                                      const std::string& openArchive,
                                      const std::function<bool(const std::string&)>& exists);
// The rows as the menu would show them now.
std::vector<StarMenuRow> CurrentStarMenuRows();
// The row of the menu last shown (none shown since the last DestroyFavoritesMenu: of the menu
// as it would be shown now) that item n stands for; nullptr for none, a separator or a disabled row.
const StarMenuRow* StarMenuRowAt(int item);
// Builds the menu anew (StarMenuRows of the settings and the open archive) and shows it at the
// mouse cursor; nothing when it would be empty.
void ShowFavoritesMenu();
void DestroyFavoritesMenu();
