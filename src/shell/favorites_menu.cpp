#include "shell/favorites_menu.h"

#include <windows.h>

#include "platform/code_pages.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "settings/settings_state.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

std::string FavoriteMenuText(const std::string& name) { return DoubleEvery(name, '&'); }

void DestroyFavoritesMenu() {
  if (FavoritesMenu) DestroyMenu(FavoritesMenu);
  FavoritesMenu = nullptr;
}

void ShowFavoritesMenu() {
  DestroyFavoritesMenu();
  FavoritesMenu = CreatePopupMenu();
  if (!FavoritesMenu) return;
  const size_t maxItems = 0xFFFF - FavoritesMenuFirstId;  // command ids are 16 bits
  for (size_t i = 0; i < Favorites.size() && i < maxItems; ++i)
    AppendMenuW(FavoritesMenu, MF_STRING, FavoritesMenuFirstId + i, Wide(FavoriteMenuText(Favorites[i].Name)).c_str());
  POINT cursor = {};
  GetCursorPos(&cursor);
  SetForegroundWindow(main_window::Handle);
  TrackPopupMenu(FavoritesMenu, TPM_RIGHTBUTTON, cursor.x - 1, cursor.y - 1, 0, main_window::Handle, nullptr);
}
