/*
 * Builds the rows of the popup, shows them as a menu and later turns a chosen item number back
 * into its row. ShowFavoritesMenu stores the rows in ShownRows before it makes the menu, and each
 * item's id is FavoritesMenuFirstId plus its row's index, so StarMenuRowAt resolves a choice
 * against the rows the user saw, even if the settings have changed since.
 */
#include "shell/favorites_menu.h"

#include <windows.h>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settings_state.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

std::vector<StarMenuRow> ShownRows;  // the rows of the menu last shown, by item number

StarMenuRow PathRow(StarMenuRow::Kind kind, const std::string& text, const std::string& path,
                    const std::string& openArchive) {
  StarMenuRow row;
  row.kind = kind;
  row.text = FavoriteMenuText(text);
  row.path = path;
  // With no archive open, no row is checked.
  row.checked = !openArchive.empty() && SameFilePath(path, openArchive);
  return row;
}

// Adds nothing at the top or after another separator, so an empty section leaves no double line.
void AddSeparator(std::vector<StarMenuRow>& rows) {
  if (rows.empty() || rows.back().kind == StarMenuRow::Kind::Separator) return;
  StarMenuRow row;
  row.kind = StarMenuRow::Kind::Separator;
  rows.push_back(row);
}

}  // namespace

// For example "R&D" becomes "R&&D", which the menu draws as "R&D".
std::string FavoriteMenuText(const std::string& name) { return DoubleEvery(name, '&'); }

std::vector<StarMenuRow> StarMenuRows(const std::vector<Favorite>& favorites, const std::vector<std::string>& recent,
                                      const std::string& openArchive,
                                      const std::function<bool(const std::string&)>& exists) {
  std::vector<StarMenuRow> rows;
  bool openIsFavorite = false;
  for (const Favorite& favorite : favorites) {
    rows.push_back(PathRow(StarMenuRow::Kind::Favorite, favorite.Name, favorite.Path, openArchive));
    openIsFavorite = openIsFavorite || rows.back().checked;
  }
  AddSeparator(rows);
  for (const std::string& path : recent)
    if (exists(path)) rows.push_back(PathRow(StarMenuRow::Kind::Recent, path, path, openArchive));
  if (!openArchive.empty()) {
    AddSeparator(rows);
    StarMenuRow add;
    add.kind = StarMenuRow::Kind::AddFavorite;
    add.text = "Add to favourites";
    add.enabled = !openIsFavorite;
    rows.push_back(add);
  }
  // With favourites but no recent archive left and none open, the separator after the favourites
  // would end the menu.
  if (!rows.empty() && rows.back().kind == StarMenuRow::Kind::Separator) rows.pop_back();
  return rows;
}

std::vector<StarMenuRow> CurrentStarMenuRows() {
  return StarMenuRows(Favorites, Settings.RecentArchives, Env.CurrentArchive, IsTemplateSourcePath);
}

// The pointer leads into ShownRows and is valid only until the menu is shown anew or destroyed;
// copy what is needed before either.
const StarMenuRow* StarMenuRowAt(int item) {
  if (ShownRows.empty()) ShownRows = CurrentStarMenuRows();
  if (item < 0 || static_cast<size_t>(item) >= ShownRows.size()) return nullptr;
  const StarMenuRow& row = ShownRows[static_cast<size_t>(item)];
  return row.kind == StarMenuRow::Kind::Separator || !row.enabled ? nullptr : &row;
}

void DestroyFavoritesMenu() {
  if (favorites_menu::Menu) DestroyMenu(favorites_menu::Menu);
  favorites_menu::Menu = nullptr;
  ShownRows.clear();
}

void ShowFavoritesMenu() {
  DestroyFavoritesMenu();
  ShownRows = CurrentStarMenuRows();
  if (ShownRows.empty()) return;
  favorites_menu::Menu = CreatePopupMenu();
  if (!favorites_menu::Menu) return;
  // Rows beyond this limit are left out of the menu, so that no id exceeds 16 bits.
  const size_t maxItems = 0xFFFF - FavoritesMenuFirstId;  // command ids are 16 bits
  for (size_t i = 0; i < ShownRows.size() && i < maxItems; ++i) {
    const StarMenuRow& row = ShownRows[i];
    if (row.kind == StarMenuRow::Kind::Separator) {
      // The separator takes no id but still uses up its index, which keeps later ids in step with
      // ShownRows.
      AppendMenuW(favorites_menu::Menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (row.checked ? MF_CHECKED : 0u) | (row.enabled ? 0u : MF_GRAYED);
    AppendMenuW(favorites_menu::Menu, flags, FavoritesMenuFirstId + i, Wide(row.text).c_str());
  }
  POINT cursor = {};
  GetCursorPos(&cursor);
  // A popup whose owner is not in the foreground would stay open when the user clicks elsewhere.
  SetForegroundWindow(main_window::Handle);
  // Without TPM_RETURNCMD the choice comes to the main window as a WM_COMMAND message, so the menu
  // and ShownRows are kept after this call.
  TrackPopupMenu(favorites_menu::Menu, TPM_RIGHTBUTTON, cursor.x - 1, cursor.y - 1, 0, main_window::Handle, nullptr);
}
