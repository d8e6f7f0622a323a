#include "shell/shell_state.h"

#include "codeview/codeview_state.h"
#include "compiler/build_state.h"
#include "platform/platform_state.h"
#include "settings/settings_state.h"
#include "shell/favorites_menu.h"
#include "shell/folder_load.h"
#include "shell/folder_view.h"
#include "shell/hit_walk.h"
#include "shell/search_session.h"

std::string find_next::SearchText;
unsigned key_poll::LastKeyPoll = 0;
WPARAM key_poll::FreshShortcutKey = 0;
HWND main_window::SavedFocus = nullptr;
HMENU favorites_menu::Menu = nullptr;
std::shared_ptr<const TemplateSource> archive_view::Source;
LoadedCatalogue archive_view::TreeCatalogue;
ShownTemplate archive_view::Shown;

void ResetShellState() {
  LiveSearch.Clear();  // no worker outlives a test, nor posts to a window gone
  EndFolderLoad();
  if (main_window::Handle && IsWindow(main_window::Handle)) {
    // Hidden first: under Wine a visible top-level window takes seconds to destroy.
    ShowWindow(main_window::Handle, SW_HIDE);
    DestroyWindow(main_window::Handle);  // which lets go of the saved focus
  }
  StopWatchingFolder();
  DestroyFavoritesMenu();
  ReleaseAnchoring();
  find_next::SearchText.clear();
  key_poll::LastKeyPoll = 0;
  key_poll::FreshShortcutKey = 0;
  main_window::SavedFocus = nullptr;
  archive_view::Source.reset();
  archive_view::TreeCatalogue = LoadedCatalogue();
  archive_view::Shown = ShownTemplate();
  EndHitWalk();
}

void ResetProgramState() {
  ResetShellState();
  ResetBuildState();
  ResetCodeViewState();
  ResetSettingsState();
  ResetPlatformState();
}
