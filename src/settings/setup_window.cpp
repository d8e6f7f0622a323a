#include "settings/setup_window.h"

#include <windows.h>

#include "platform/control_kinds.h"
#include "platform/button.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/list_rows.h"
#include "platform/list_view.h"
#include "platform/message_box.h"
#include "platform/open_file_dialog.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "platform/window.h"
#include "settings/color_import.h"
#include "settings/settings.h"

namespace {

using Kind = ControlKind;

// Creation order is Tab order.
const ControlSpec SetupControlTable[] = {
    {DefaultPathFrame, Kind::GroupBox, "Default path", 8, 6, 354, 43},
    {DefaultPathField, Kind::ReadOnlyEdit, "", 15, 22, 311, 20},
    {DefaultPathButton, Kind::Button, "...", 331, 22, 25, 20},
    {FavoritesFrame, Kind::GroupBox, "Favorite archives", 8, 58, 354, 166},
    {FavoritesList, Kind::List, "", 15, 73, 311, 143},
    {AddFavoriteButton, Kind::Button, "+", 331, 73, 25, 20},
    {RemoveFavoriteButton, Kind::Button, "-", 331, 98, 25, 20},
    {SyntaxColoringFrame, Kind::GroupBox, "Syntax coloring", 8, 230, 354, 38},
    {ImportColorsBox, Kind::CheckBox, "Import colors from Purebasic preferences", 84, 244, 220, 20},
    {ColorSchemeButton, Kind::Button, "...", 331, 244, 25, 20},
    {DefaultOptionsFrame, Kind::GroupBox, "Default options", 8, 270, 354, 82},
    {SearchFilenamesBox, Kind::CheckBox, "Search only in filenames", 18, 286, 170, 20},
    {SearchCaseBox, Kind::CheckBox, "Search is case sensitive", 190, 286, 170, 20},
    {ReloadLastBox, Kind::CheckBox, "Reload last archive when start", 18, 307, 170, 20},
    {TreeOrderBox, Kind::CheckBox, "Tree in plain byte order", 190, 307, 170, 20},
    {WholeWordsDefaultBox, Kind::CheckBox, "Whole words", 18, 328, 170, 20},
    {CloseButton, Kind::Button, "Close", 257, 397, 104, 25},
    {EnableColoringBox, Kind::CheckBox, "Enable", 17, 244, 60, 20},
    {AboutLabel, Kind::Label, "", 8, 402, 242, 20},
    {CompileRunFrame, Kind::GroupBox, "Compile / Run", 8, 355, 354, 38},
    {RemoveTagsBox, Kind::CheckBox, "Remove ';;' and ';@' tags before compile", 18, 370, 210, 17},
    // A field, not a label: a long path scrolls in it instead of being cut off.
    {SettingsFileField, Kind::ReadOnlyEdit, "", 8, 427, 354, 20},
};

// Which field of Settings each box and field shows: creation fills the controls from it, and
// closing the window writes the controls back through it, in this order.
struct OptionBinding {
  int control;
  int SettingsRecord::*checkState;   // a check box's state, or
  std::string SettingsRecord::*text;  // an edit field's text
};

const OptionBinding OptionBindings[] = {
    {EnableColoringBox, &SettingsRecord::EnableSyntaxColoring, nullptr},
    {ImportColorsBox, &SettingsRecord::ImportColorsFromPBPrefs, nullptr},
    {SearchFilenamesBox, &SettingsRecord::Default_SearchOnlyInFilenames, nullptr},
    {SearchCaseBox, &SettingsRecord::Default_SearchCaseSensitive, nullptr},
    {WholeWordsDefaultBox, &SettingsRecord::Default_WholeWords, nullptr},
    {ReloadLastBox, &SettingsRecord::Option_ReloadLastArchive, nullptr},
    {DefaultPathField, nullptr, &SettingsRecord::ArchiveDefaultPath},
    {RemoveTagsBox, &SettingsRecord::UncommentTagsBeforeCompile, nullptr},
    {TreeOrderBox, &SettingsRecord::Option_TreeOrder, nullptr},
};

constexpr wchar_t SetupWindowClass[] = L"QuillboxOptions";
constexpr DWORD SetupWindowStyle = WS_CAPTION | WS_SYSMENU;
// Set on the window when its Close button or close box has been used.
constexpr wchar_t LeaveProperty[] = L"QuillboxLeave";

// The open window's controls that its actions work with, each found by its number once the
// window is built.
struct SetupControls {
  HWND window = nullptr;
  ListView favorites{nullptr};
  Window defaultPath{nullptr};
  Button importColors{nullptr};
  HWND Child(int number) const { return ChildOfNumber(window, number); }
};
SetupControls Open;

// --- actions ---

void AddFavorite() {
  HWND list = Open.favorites.Handle();
  if (!list) return;
  std::string path = ChooseArchiveOrFolder(setup_window::Handle, "Add archive to favorites", "Add folder", Settings.ArchiveDefaultPath);
  if (path.empty()) return;
  std::vector<std::string> rows = ListRowTexts(list);
  for (size_t i = 0; i < rows.size(); ++i)
    if (SameFilePath(rows[i], path)) {  // already a favourite: shown instead of added twice
      SelectListRow(list, static_cast<int>(i));
      return;
    }
  InsertListRow(list, FavoriteInsertionIndex(SelectedListRow(list), ListRowCount(list)), path);
  FitListColumn(list);
}

void RemoveFavorite() {
  HWND list = Open.favorites.Handle();
  if (!list) return;
  int selected = SelectedListRow(list);
  if (selected >= 0) ListView(list).DeleteItem(selected);
}

// The colour scheme the window shows as chosen; it becomes Settings.ColorSchemeFile on closing.
std::string ChosenColorScheme;

std::string IdePreferencesPath() { return Env.PrefsFolder + "Purebasic.prefs"; }

// A scheme file the user picks: one that holds colours becomes the import's source (the IDE's
// own preferences picked again mean "no scheme") and turns the import on; any other says so.
void ChooseColorScheme() {
  std::string start = ChosenColorScheme.empty() ? IdePreferencesPath() : ChosenColorScheme;
  std::string path = ChooseFile(setup_window::Handle, "Import colors from a color scheme", start,
                                "Color schemes (*.prefs)|*.prefs|All files (*.*)|*.*|");
  if (path.empty()) return;
  ImportedColors colors;
  bool read = colors.Open(path);
  if (!read || colors.Empty()) {
    const char* why = read ? "' holds no colors of the PureBasic IDE." : "' could not be read.";
    ShowMessageBox("Options", "'" + FileNamePart(path) + why, MB_ICONWARNING);
    return;
  }
  ChosenColorScheme = SameFilePath(path, IdePreferencesPath()) ? std::string() : path;
  Open.importColors.SetCheckState(BST_CHECKED);
}

// The folder the user picks becomes the field's text, as a folder value with its backslash. The
// picker opens at the folder the field names or, when it names a file (as the open dialogs may
// read it) or a folder that is gone, at the nearest one above that exists.
void ChooseDefaultPath() {
  HWND field = Open.defaultPath.Handle();
  if (!field) return;
  std::string path = ChooseFolder(setup_window::Handle, "Default path", Open.defaultPath.Text());
  if (path.empty()) return;
  if (path.back() != '\\') path += '\\';
  Window(field).SetText(path);
}

// Every option goes back into Settings, and the list into Favorites.
void ApplyChanges() {
  for (const OptionBinding& b : OptionBindings) {
    HWND control = Open.Child(b.control);
    if (!control) continue;
    if (b.checkState)
      Settings.*b.checkState = Button(control).CheckState();
    else
      Settings.*b.text = Window(control).Text();
  }
  Settings.ColorSchemeFile = ChosenColorScheme;
  if (HWND list = Open.favorites.Handle()) Favorites = FavoritesFromRows(ListRowTexts(list));
}

// Moved to a display of another scale: the controls at the new DPI, the window at its design
// size for it, where Windows suggests.
void LayOutAtDpi(HWND window, int dpi, const RECT& suggested) {
  PlaceControlsFromTable(window, SetupControlTable, dpi);
  FitListColumn(Open.favorites.Handle());
  SIZE outer = OuterSizeOf(window, ScaleToDpi(SetupWindowWidth, dpi), ScaleToDpi(SetupWindowHeight, dpi));
  SetWindowPos(window, nullptr, suggested.left, suggested.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CALLBACK SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DPICHANGED:
      LayOutAtDpi(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case DM_GETDEFID:  // the button Enter presses when the focus is on no other button
      return MAKELRESULT(CloseButton, DC_HASDEFID);
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case AddFavoriteButton: AddFavorite(); break;
          case RemoveFavoriteButton: RemoveFavorite(); break;
          case DefaultPathButton: ChooseDefaultPath(); break;
          case ColorSchemeButton: ChooseColorScheme(); break;
          case IDCANCEL:  // Escape: there is nothing to cancel, so it closes as "Close" does
          case CloseButton: SetPropW(window, LeaveProperty, window); break;
        }
      }
      return 0;
    case WM_CLOSE:
      SetPropW(window, LeaveProperty, window);  // the close box applies like "Close"
      return 0;
    case WM_NCDESTROY:
      RemovePropW(window, LeaveProperty);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterSetupClass() {
  WNDCLASSW windowClass = {};
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoW(instance, SetupWindowClass, &windowClass)) return true;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = SetupWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = SetupWindowClass;
  return RegisterClassW(&windowClass) != 0;
}

HWND CreateCentredSetupWindow() {
  if (!RegisterSetupClass()) return nullptr;
  RECT place = CentredWindowRect(SetupWindowStyle, SetupWindowWidth, SetupWindowHeight, ScreenDpi());
  return CreateWindowExW(0, SetupWindowClass, L"Options", SetupWindowStyle, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, main_window::Handle, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// The controls from the table, then their states from Settings and Favorites.
void CreateSetupControls(HWND window, int dpi) {
  CreateControlsFromTable(window, SetupControlTable, dpi);
  Open.window = window;
  Open.favorites = ListView(Open.Child(FavoritesList));
  Open.defaultPath = Window(Open.Child(DefaultPathField));
  Open.importColors = Button(Open.Child(ImportColorsBox));
  for (const OptionBinding& b : OptionBindings) {
    HWND control = Open.Child(b.control);
    if (!control) continue;
    if (b.checkState)
      Button(control).SetCheckState(Settings.*b.checkState);
    else
      Window(control).SetText(Settings.*b.text);
  }
  if (HWND list = Open.favorites.Handle()) {
    SetUpSingleColumnList(list);
    for (size_t i = 0; i < Favorites.size(); ++i) InsertListRow(list, static_cast<int>(i), Favorites[i].Path);
    FitListColumn(list);
  }
  if (HWND label = Open.Child(AboutLabel)) {
    Window about(label);
    about.SetText("Quillbox build " + std::to_string(QuillboxBuildNumber));
    about.Enable(false);
  }
  // Which of the two possible settings files this run keeps (beside the program, or the user's).
  if (HWND field = Open.Child(SettingsFileField)) Window(field).SetText("Settings: " + SettingsFilePath());
}

bool LeaveRequested(HWND window) { return GetPropW(window, LeaveProperty) != nullptr; }

}  // namespace

int FavoriteInsertionIndex(int selected, int rowCount) {
  return selected >= 0 && selected < rowCount ? selected : rowCount;
}

std::vector<Favorite> FavoritesFromRows(const std::vector<std::string>& rows) {
  std::vector<Favorite> favorites;
  for (const std::string& row : rows)
    if (!row.empty()) favorites.push_back(MakeFavorite(row));
  return favorites;
}

void RunSetupWindow() {
  HWND window = CreateCentredSetupWindow();
  if (!window) return;
  int dpi = FitToWindowDpi(window, SetupWindowWidth, SetupWindowHeight, ScreenDpi());
  setup_window::Handle = window;
  ChosenColorScheme = Settings.ColorSchemeFile;
  if (main_window::Handle) EnableWindow(main_window::Handle, FALSE);
  CreateSetupControls(window, dpi);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) SetFocus(first);

  MSG message;
  while (!LeaveRequested(window)) {
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // hand the quit on to the main loop
      break;
    }
    if (got < 0) break;
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  ApplyChanges();
  // The owner is enabled before its owned window goes, so the activation stays in Quillbox.
  if (main_window::Handle) EnableWindow(main_window::Handle, TRUE);
  DestroyWindow(window);
  setup_window::Handle = nullptr;
  Open = SetupControls();
  if (main_window::Handle) SetActiveWindow(main_window::Handle);
}
