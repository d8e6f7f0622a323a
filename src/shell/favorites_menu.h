// FavoritesMenu: the popup that lists the favourite archives under FavoritesButton. The
// choice arrives later at MainWindow as a menu event (item n = Favorites[n]).
#pragma once
#include <string>

// A favourite's name as a menu item text: every '&' doubled, since a single one would only
// underline the letter after it.
std::string FavoriteMenuText(const std::string& name);
// Builds the menu anew from Favorites and shows it at the mouse cursor.
void ShowFavoritesMenu();
void DestroyFavoritesMenu();
