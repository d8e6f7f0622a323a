#include "settings/setup_window.h"

#include <commctrl.h>
#include <shlobj.h>

#include "codeview/code_view.h"
#include "settings/settings.h"
#include "shell/controls.h"
#include "shell/main_window.h"
#include "shell/open_file_dialog.h"

HWND SetupWindow = nullptr;

namespace {

constexpr char SetupWindowClass[] = "QuillboxOptions";
constexpr DWORD SetupWindowStyle = WS_CAPTION | WS_SYSMENU;
constexpr size_t RowTextLimit = 32768;

bool LeaveRequested = false;

enum class Kind { Button, ReadOnlyEdit, GroupBox, CheckBox, List, Label };

DWORD StylesOf(Kind kind) {
  switch (kind) {
    case Kind::Button: return BS_PUSHBUTTON | BS_FLAT | WS_TABSTOP | WS_GROUP;
    case Kind::ReadOnlyEdit: return ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP | WS_GROUP;
    case Kind::GroupBox: return BS_GROUPBOX | WS_GROUP;
    case Kind::CheckBox: return BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP;
    case Kind::List:
      return LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_NOCOLUMNHEADER | WS_TABSTOP;
    case Kind::Label: return WS_GROUP;
  }
  return 0;
}

const char* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::ReadOnlyEdit: return "Edit";
    case Kind::List: return WC_LISTVIEWA;
    case Kind::Label: return "Static";
    default: return "Button";
  }
}

HWND CreateSetupControl(HWND parent, int number, Kind kind, const char* text, int x, int y, int w, int h) {
  DWORD exStyle = kind == Kind::List ? WS_EX_CLIENTEDGE : 0;
  HWND control = CreateWindowExA(exStyle, ClassOf(kind), text, WS_CHILD | WS_VISIBLE | StylesOf(kind), x, y, w, h,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)),
                                 GetModuleHandleA(nullptr), nullptr);
  if (!control) return nullptr;
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  RegisterControl(number, control);
  return control;
}

void SetCheck(int number, int state) {
  if (HWND box = Control(number)) SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

int CheckState(int number) {
  HWND box = Control(number);
  return box ? static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0)) : 0;
}

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

// --- FavoritesList ---

void InsertRow(HWND list, int index, const std::string& text) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

std::vector<std::string> RowTexts(HWND list) {
  std::vector<std::string> rows;
  std::vector<char> buffer(RowTextLimit);
  for (int i = 0, n = RowCount(list); i < n; ++i) {
    LVITEMA item = {};
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    buffer[0] = '\0';
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    rows.emplace_back(buffer.data());
  }
  return rows;
}

void FitColumn(HWND list) { SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER); }

void CreateFavoritesList(HWND window) {
  HWND list = CreateSetupControl(window, FavoritesList, Kind::List, "", 15, 73, 311, 143);
  if (!list) return;
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 100;
  column.pszText = const_cast<char*>("");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  for (size_t i = 0; i < Favorites.size(); ++i) InsertRow(list, static_cast<int>(i), Favorites[i].Path);
  FitColumn(list);
}

// --- actions ---

void AddFavorite() {
  HWND list = Control(FavoritesList);
  if (!list) return;
  std::string path = ChooseArchiveFile(SetupWindow, "Add archive to favorites", Settings.ArchiveDefaultPath);
  if (path.empty()) return;
  InsertRow(list, FavoriteInsertionIndex(SelectedRow(list), RowCount(list)), path);
  FitColumn(list);
}

void RemoveFavorite() {
  HWND list = Control(FavoritesList);
  if (!list) return;
  int selected = SelectedRow(list);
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
  std::string start = WindowText(field);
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
  Settings.EnableSyntaxColoring = CheckState(EnableColoringBox);
  Settings.ImportColorsFromPBPrefs = CheckState(ImportColorsBox);

  Settings.Default_SearchOnlyInFilenames = CheckState(SearchFilenamesBox);
  bool onlyInFilenames = Settings.Default_SearchOnlyInFilenames == 1;
  SetCheck(OnlyInFilenameOption, onlyInFilenames ? BST_CHECKED : BST_UNCHECKED);
  SetCheck(InWholeTextOption, onlyInFilenames ? BST_UNCHECKED : BST_CHECKED);

  Settings.Default_SearchCaseSensitive = CheckState(SearchCaseBox);
  SetCheck(CaseSensitiveBox, Settings.Default_SearchCaseSensitive);

  Settings.Option_ReloadLastArchive = CheckState(ReloadLastBox);
  if (HWND field = Control(DefaultPathField)) Settings.ArchiveDefaultPath = WindowText(field);
  Settings.UncommentTagsBeforeCompile = CheckState(RemoveTagsBox);

  LoadColorTable();
  ConfigureCodeView();

  if (HWND list = Control(FavoritesList)) Favorites = FavoritesFromRows(RowTexts(list));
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
  CreateSetupControl(w, DefaultPathFrame, Kind::GroupBox, "Default path", 8, 6, 354, 43);
  CreateSetupControl(w, DefaultPathField, Kind::ReadOnlyEdit, s.ArchiveDefaultPath.c_str(), 15, 22, 311, 20);
  CreateSetupControl(w, DefaultPathButton, Kind::Button, "...", 331, 22, 25, 20);
  CreateSetupControl(w, FavoritesFrame, Kind::GroupBox, "Favorite archives", 8, 58, 354, 166);
  CreateFavoritesList(w);
  CreateSetupControl(w, AddFavoriteButton, Kind::Button, "+", 331, 73, 25, 20);
  CreateSetupControl(w, RemoveFavoriteButton, Kind::Button, "-", 331, 98, 25, 20);
  CreateSetupControl(w, SyntaxColoringFrame, Kind::GroupBox, "Syntax coloring", 8, 230, 354, 38);
  CreateSetupControl(w, ImportColorsBox, Kind::CheckBox, "Import colors from Purebasic preferences", 134, 244, 220, 20);
  SetCheck(ImportColorsBox, s.ImportColorsFromPBPrefs);
  CreateSetupControl(w, DefaultOptionsFrame, Kind::GroupBox, "Default options", 8, 270, 354, 61);
  CreateSetupControl(w, SearchFilenamesBox, Kind::CheckBox, "Search only in filenames", 18, 286, 170, 20);
  SetCheck(SearchFilenamesBox, s.Default_SearchOnlyInFilenames);
  CreateSetupControl(w, SearchCaseBox, Kind::CheckBox, "Search is case sensitive", 190, 286, 170, 20);
  SetCheck(SearchCaseBox, s.Default_SearchCaseSensitive);
  CreateSetupControl(w, ReloadLastBox, Kind::CheckBox, "Reload last archive when start", 18, 307, 170, 20);
  SetCheck(ReloadLastBox, s.Option_ReloadLastArchive);
  CreateSetupControl(w, CloseButton, Kind::Button, "Close", 257, 376, 104, 25);
  CreateSetupControl(w, EnableColoringBox, Kind::CheckBox, "Enable", 17, 244, 109, 20);
  SetCheck(EnableColoringBox, s.EnableSyntaxColoring);
  std::string about = "Quillbox build " + std::to_string(QuillboxBuildNumber);
  if (HWND label = CreateSetupControl(w, AboutLabel, Kind::Label, about.c_str(), 8, 381, 242, 20))
    EnableWindow(label, FALSE);
  CreateSetupControl(w, CompileRunFrame, Kind::GroupBox, "Compile / Run", 8, 334, 354, 38);
  CreateSetupControl(w, RemoveTagsBox, Kind::CheckBox, "Remove ';;' and ';@' tags before compile", 18, 349, 210, 17);
  SetCheck(RemoveTagsBox, s.UncommentTagsBeforeCompile);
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
