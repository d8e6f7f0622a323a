#include "settings/setup_window.h"

#include <commctrl.h>
#include <shlobj.h>

#include "codeview/code_view.h"
#include "settings/settings.h"
#include "shell/control_kinds.h"
#include "shell/controls.h"
#include "shell/list_rows.h"
#include "shell/main_window.h"
#include "shell/open_file_dialog.h"

HWND SetupWindow = nullptr;

namespace {

constexpr char SetupWindowClass[] = "QuillboxOptions";
constexpr DWORD SetupWindowStyle = WS_CAPTION | WS_SYSMENU;

bool LeaveRequested = false;

using Kind = ControlKind;

// --- FavoritesList ---

void CreateFavoritesList(HWND window) {
  HWND list = CreateKindControl(window, FavoritesList, Kind::List, "", 15, 73, 311, 143);
  if (!list) return;
  SetUpSingleColumnList(list);
  for (size_t i = 0; i < Favorites.size(); ++i) InsertListRow(list, static_cast<int>(i), Favorites[i].Path);
  FitListColumn(list);
}

// --- actions ---

void AddFavorite() {
  HWND list = Control(FavoritesList);
  if (!list) return;
  std::string path = ChooseArchiveFile(SetupWindow, "Add archive to favorites", Settings.ArchiveDefaultPath);
  if (path.empty()) return;
  InsertListRow(list, FavoriteInsertionIndex(SelectedListRow(list), ListRowCount(list)), path);
  FitListColumn(list);
}

void RemoveFavorite() {
  HWND list = Control(FavoritesList);
  if (!list) return;
  int selected = SelectedListRow(list);
  if (selected >= 0) SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(selected), 0);
}

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM startFolder) {
  if (message == BFFM_INITIALIZED && startFolder) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, startFolder);
  return 0;
}

// The folder the user picks becomes the field's text, as a folder value with its backslash.
void ChooseDefaultPath() {
  HWND field = Control(DefaultPathField);
  if (!field) return;
  std::string start = ControlText(DefaultPathField);
  while (start.size() > 3 && start.back() == '\\') start.pop_back();  // "C:\" keeps its backslash
  char chosen[MAX_PATH] = {};
  BROWSEINFOA browse = {};
  browse.hwndOwner = SetupWindow;
  browse.pszDisplayName = chosen;
  browse.lpszTitle = "Default path";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  browse.lpfn = BrowseCallback;
  browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
  LPITEMIDLIST folder = SHBrowseForFolderA(&browse);
  if (!folder) return;
  bool ok = SHGetPathFromIDListA(folder, chosen) && chosen[0] != '\0';
  CoTaskMemFree(folder);
  if (!ok) return;
  std::string path = chosen;
  if (path.back() != '\\') path += '\\';
  SetWindowTextA(field, path.c_str());
}

// Every option goes back into Settings and the main window, in this order.
void ApplyChanges() {
  Settings.EnableSyntaxColoring = ControlCheckState(EnableColoringBox);
  Settings.ImportColorsFromPBPrefs = ControlCheckState(ImportColorsBox);

  Settings.Default_SearchOnlyInFilenames = ControlCheckState(SearchFilenamesBox);
  bool onlyInFilenames = Settings.Default_SearchOnlyInFilenames == 1;
  SetControlCheckState(OnlyInFilenameOption, onlyInFilenames ? BST_CHECKED : BST_UNCHECKED);
  SetControlCheckState(InWholeTextOption, onlyInFilenames ? BST_UNCHECKED : BST_CHECKED);

  Settings.Default_SearchCaseSensitive = ControlCheckState(SearchCaseBox);
  SetControlCheckState(CaseSensitiveBox, Settings.Default_SearchCaseSensitive);

  Settings.Option_ReloadLastArchive = ControlCheckState(ReloadLastBox);
  if (Control(DefaultPathField)) Settings.ArchiveDefaultPath = ControlText(DefaultPathField);
  Settings.UncommentTagsBeforeCompile = ControlCheckState(RemoveTagsBox);

  LoadColorTable();
  ConfigureCodeView();

  if (HWND list = Control(FavoritesList)) Favorites = FavoritesFromRows(ListRowTexts(list));
}

LRESULT CALLBACK SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case AddFavoriteButton: AddFavorite(); break;
          case RemoveFavoriteButton: RemoveFavorite(); break;
          case DefaultPathButton: ChooseDefaultPath(); break;
          case CloseButton: LeaveRequested = true; break;
        }
      }
      return 0;
    case WM_CLOSE:
      LeaveRequested = true;  // the close box applies like "Close"
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterSetupClass() {
  WNDCLASSA windowClass = {};
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (GetClassInfoA(instance, SetupWindowClass, &windowClass)) return true;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = SetupWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = SetupWindowClass;
  return RegisterClassA(&windowClass) != 0;
}

HWND CreateCentredSetupWindow() {
  if (!RegisterSetupClass()) return nullptr;
  RECT outer = {0, 0, SetupWindowWidth, SetupWindowHeight};
  AdjustWindowRectEx(&outer, SetupWindowStyle, FALSE, 0);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return CreateWindowExA(0, SetupWindowClass, "Options", SetupWindowStyle, x, y, width, height, MainWindow, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void CreateSetupControls(HWND w) {
  const SettingsRecord& s = Settings;
  CreateKindControl(w, DefaultPathFrame, Kind::GroupBox, "Default path", 8, 6, 354, 43);
  CreateKindControl(w, DefaultPathField, Kind::ReadOnlyEdit, s.ArchiveDefaultPath.c_str(), 15, 22, 311, 20);
  CreateKindControl(w, DefaultPathButton, Kind::Button, "...", 331, 22, 25, 20);
  CreateKindControl(w, FavoritesFrame, Kind::GroupBox, "Favorite archives", 8, 58, 354, 166);
  CreateFavoritesList(w);
  CreateKindControl(w, AddFavoriteButton, Kind::Button, "+", 331, 73, 25, 20);
  CreateKindControl(w, RemoveFavoriteButton, Kind::Button, "-", 331, 98, 25, 20);
  CreateKindControl(w, SyntaxColoringFrame, Kind::GroupBox, "Syntax coloring", 8, 230, 354, 38);
  CreateKindControl(w, ImportColorsBox, Kind::CheckBox, "Import colors from Purebasic preferences", 134, 244, 220, 20);
  SetControlCheckState(ImportColorsBox, s.ImportColorsFromPBPrefs);
  CreateKindControl(w, DefaultOptionsFrame, Kind::GroupBox, "Default options", 8, 270, 354, 61);
  CreateKindControl(w, SearchFilenamesBox, Kind::CheckBox, "Search only in filenames", 18, 286, 170, 20);
  SetControlCheckState(SearchFilenamesBox, s.Default_SearchOnlyInFilenames);
  CreateKindControl(w, SearchCaseBox, Kind::CheckBox, "Search is case sensitive", 190, 286, 170, 20);
  SetControlCheckState(SearchCaseBox, s.Default_SearchCaseSensitive);
  CreateKindControl(w, ReloadLastBox, Kind::CheckBox, "Reload last archive when start", 18, 307, 170, 20);
  SetControlCheckState(ReloadLastBox, s.Option_ReloadLastArchive);
  CreateKindControl(w, CloseButton, Kind::Button, "Close", 257, 376, 104, 25);
  CreateKindControl(w, EnableColoringBox, Kind::CheckBox, "Enable", 17, 244, 109, 20);
  SetControlCheckState(EnableColoringBox, s.EnableSyntaxColoring);
  std::string about = "Quillbox build " + std::to_string(QuillboxBuildNumber);
  if (HWND label = CreateKindControl(w, AboutLabel, Kind::Label, about.c_str(), 8, 381, 242, 20))
    EnableWindow(label, FALSE);
  CreateKindControl(w, CompileRunFrame, Kind::GroupBox, "Compile / Run", 8, 334, 354, 38);
  CreateKindControl(w, RemoveTagsBox, Kind::CheckBox, "Remove ';;' and ';@' tags before compile", 18, 349, 210, 17);
  SetControlCheckState(RemoveTagsBox, s.UncommentTagsBeforeCompile);
}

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
  SetupWindow = window;
  if (MainWindow) EnableWindow(MainWindow, FALSE);
  CreateSetupControls(window);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);

  LeaveRequested = false;
  MSG message;
  while (!LeaveRequested) {
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // hand the quit on to the main loop
      break;
    }
    if (got < 0) break;
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  ApplyChanges();
  // The owner is enabled before its owned window goes, so the activation stays in Quillbox.
  if (MainWindow) EnableWindow(MainWindow, TRUE);
  DestroyWindow(window);
  SetupWindow = nullptr;
  if (MainWindow) SetActiveWindow(MainWindow);
}
