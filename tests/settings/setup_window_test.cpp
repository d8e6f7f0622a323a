// The Options window, driven in-process: a thread timer plays the user's part (clicks,
// list selection, the file and folder dialogs) while RunSetupWindow runs its own loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codeview/code_view.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/setup_window.h"
#include "support/setup_window_table.h"
#include "support/test_folder.h"
#include "support/window_lookup.h"

namespace {

// A step returns false while what it waits for is not there yet; it is then tried again.
using Step = std::function<bool()>;

std::vector<Step> Script;
size_t NextStep = 0;
int Ticks = 0;
bool Stuck = false;
std::string Awaited;  // what a waiting step last found missing, for the report of a stuck script
constexpr int MaxTicks = 1500;  // 30 s at 20 ms

HWND OpenDialog();
std::string TextOf(HWND window);

// A stuck script ends the window instead of hanging: a modal dialog (the file or folder dialog,
// or a message box one of them showed) runs its own loop until it is answered, so it is
// cancelled first; the window then closes on a later tick.
void EndStuckScript() {
  if (!Stuck) {
    Stuck = true;
    HWND dialog = OpenDialog();
    ADD_FAILURE() << "script stuck at step " << NextStep
                  << (dialog ? " with the dialog \"" + TextOf(dialog) + "\" open" : std::string())
                  << (Awaited.empty() ? std::string() : ", waiting for " + Awaited);
    NextStep = Script.size();
  }
  if (HWND dialog = OpenDialog()) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  } else if (setup_window::Handle) {
    PostMessageA(setup_window::Handle, WM_CLOSE, 0, 0);
  }
}

void CALLBACK RunScript(HWND, UINT, UINT_PTR, DWORD) {
  if (Stuck || ++Ticks > MaxTicks) {
    EndStuckScript();
    return;
  }
  if (NextStep < Script.size() && Script[NextStep]()) {
    ++NextStep;
    Awaited.clear();
  }
}

void RunSetupWith(std::vector<Step> steps) {
  Script = std::move(steps);
  NextStep = 0;
  Ticks = 0;
  Stuck = false;
  Awaited.clear();
  UINT_PTR timer = SetTimer(nullptr, 0, 20, RunScript);
  RunSetupWindow();
  KillTimer(nullptr, timer);
  EXPECT_EQ(NextStep, Script.size()) << "the window closed before the script ended";
  EXPECT_EQ(setup_window::Handle, nullptr);
}

Step Click(int number) {
  return [number] {
    PostMessageA(SetupControl(number), BM_CLICK, 0, 0);
    return true;
  };
}

Step CloseByButton() { return Click(CloseButton); }
Step CloseByCloseBox() {
  return [] {
    PostMessageA(setup_window::Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  };
}

Step SelectRow(int row) {
  return [row] {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = row >= 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageA(SetupControl(FavoritesList), LVM_SETITEMSTATE, static_cast<WPARAM>(row >= 0 ? row : -1),
                 reinterpret_cast<LPARAM>(&item));
    return true;
  };
}

Step Check(std::function<void()> check) {
  return [check] {
    check();
    return true;
  };
}

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The standard dialog this thread shows, once it is up.
HWND OpenDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return Utf8Of(text, wcslen(text));
}

struct ChildSearch {
  std::string className;
  const std::string* text;  // any text when null
  HWND found;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (name != search->className || (search->text && TextOf(window) != *search->text) || !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

// A control of the open dialog by its class (and text), however deep the dialog keeps it.
HWND DialogChild(HWND dialog, const std::string& className, const std::string* text = nullptr) {
  ChildSearch search = {className, text, nullptr};
  EnumChildWindows(dialog, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND DialogButton(HWND dialog, const std::string& text) { return DialogChild(dialog, "Button", &text); }

// The file-name box of either kind of dialog: edt1, or the edit field inside cmb13.
HWND FileNameBox(HWND dialog) {
  if (HWND box = GetDlgItem(dialog, 0x480)) return box;
  HWND combo = GetDlgItem(dialog, 0x47c);
  return combo ? DialogChild(combo, "Edit") : nullptr;
}

// Answers an open dialog as the user types: the name into the file-name box, then Open (an
// empty name cancels). A bare name is taken in the folder the dialog starts in, so answering
// with one checks where it starts.
Step AnswerFileDialog(const std::string& name, const std::string& title = "Add archive to favorites") {
  return [name, title] {
    HWND dialog = OpenDialog();
    if (!dialog) return false;
    EXPECT_EQ(TextOf(dialog), title);
    if (name.empty()) {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    HWND box = FileNameBox(dialog);
    Awaited = "the dialog's file-name box";
    if (!box) return false;
    SetWindowTextW(box, Wide(name).c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  };
}

// Answers the archive dialog with its "Add folder" button, once the name (may be empty) is in
// the file-name box and, when `select` is given, that item is selected in the dialog's list.
Step AnswerWithFolderButton(const std::string& name, const std::string& select = "") {
  return [name, select] {
    HWND dialog = OpenDialog();
    if (!dialog) return false;
    HWND box = FileNameBox(dialog), button = DialogButton(dialog, "Add folder");
    Awaited = "the dialog's \"Add folder\" button";
    if (!box || !button) return false;
    SetWindowTextW(box, Wide(name).c_str());
    if (!select.empty()) {
      Awaited = "\"" + select + "\" in the dialog's list";
      HWND list = DialogChild(dialog, "SysListView32");  // the view of the folder shown
      if (!list) return false;
      std::wstring wide = Wide(select);
      LVFINDINFOW find = {};
      find.flags = LVFI_STRING;
      find.psz = wide.c_str();
      LRESULT row = SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
      if (row < 0) return false;
      LVITEMW item = {};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    PostMessageW(button, BM_CLICK, 0, 0);
    return true;
  };
}

HWND DialogTree(HWND dialog) { return FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr); }

HTREEITEM TreeItem(HWND tree, HTREEITEM from, UINT which) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

std::string DialogItemText(HWND tree, HTREEITEM item) {
  wchar_t text[MAX_PATH] = {};
  TVITEMW data = {};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = MAX_PATH;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return Utf8Of(text, wcslen(text));
}

// The text of the selected item of the folder dialog's tree ("" when none).
std::string SelectedTreeText(HWND dialog) {
  HWND tree = DialogTree(dialog);
  HTREEITEM item = tree ? TreeItem(tree, nullptr, TVGN_CARET) : nullptr;
  return item ? DialogItemText(tree, item) : "";
}

// Answers the folder-browse dialog (or cancels it when folder is empty) as the user does: once
// the tree shows the folder the dialog starts at selected, opens that folder's node and picks the
// named folder inside it. (Handing the dialog the chosen path instead, BFFM_SETSELECTIONW, is
// Quillbox's own way to set the start; Wine's dialog at times does not follow such a path into a
// sibling of the start folder, and the test then waited out its time.)
Step AnswerFolderDialog(const std::string& folder) {
  return [folder] {
    HWND dialog = OpenDialog();
    if (!dialog) return false;
    if (folder.empty()) {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    const std::string leaf = folder.substr(folder.rfind('\\') + 1);
    const std::string start = folder.substr(0, folder.rfind('\\'));
    const std::string startLeaf = start.substr(start.rfind('\\') + 1);
    HWND tree = DialogTree(dialog);
    HTREEITEM selected = tree ? TreeItem(tree, nullptr, TVGN_CARET) : nullptr;
    const std::string shown = SelectedTreeText(dialog);
    Awaited = "the tree to select \"" + startLeaf + "\" and then \"" + leaf + "\", it shows \"" + shown + "\"";
    if (shown == leaf) {
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return true;
    }
    if (shown != startLeaf) {
      // Not at its start folder yet. Wine's dialog at times stays at the root it began with; the
      // user would then go to the start folder, as this does now and then.
      static int looks = 0;
      if (++looks % 50 == 0) {
        const std::wstring path = Wide(start);
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
      }
      return false;
    }
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(selected));
    for (HTREEITEM child = TreeItem(tree, selected, TVGN_CHILD); child; child = TreeItem(tree, child, TVGN_NEXT))
      if (DialogItemText(tree, child) == leaf) SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
    return false;  // OK once the tree shows the pick
  };
}

// Waits until no dialog is open any more (the list has its new row then).
Step DialogGone() {
  return [] { return OpenDialog() == nullptr; };
}

std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  HWND list = SetupControl(FavoritesList);
  int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[MAX_PATH] = {};
    LVITEMW item = {};
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    rows.push_back(Utf8Of(text, wcslen(text)));
  }
  return rows;
}

std::string CharUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

LRESULT CALLBACK PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A stand-in main window with just the controls the Options window changes, on a thread with
// COM as Quillbox's own (which the Vista-style dialogs need).
class SetupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    Env.PrefsFolder = folder_.Path();
    Settings.ArchiveDefaultPath = folder_.Path();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SetupTestMain";
    RegisterClassA(&windowClass);
    main_window::Handle = CreateWindowExA(0, "SetupTestMain", "Quillbox", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 682, 583,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    DestroyWindow(main_window::Handle);
    CoUninitialize();
  }
  static int Checked(int number) { return static_cast<int>(SendMessageA(SetupControl(number), BM_GETCHECK, 0, 0)); }
  static void SetChecked(int number, int state) { SendMessageA(SetupControl(number), BM_SETCHECK, state, 0); }
  std::vector<std::string> FavoritePaths() const {
    std::vector<std::string> paths;
    for (const Favorite& f : Favorites) paths.push_back(f.Path);
    return paths;
  }

  TestFolder folder_;
};

TEST_F(SetupWindowTest, BuildsEveryControlFromSettings) {
  Settings.EnableSyntaxColoring = 0;
  Settings.ImportColorsFromPBPrefs = 1;
  Settings.Default_SearchOnlyInFilenames = 1;
  Settings.Default_SearchCaseSensitive = 0;
  Settings.Option_ReloadLastArchive = 1;
  Settings.UncommentTagsBeforeCompile = 1;
  Settings.Option_TreeOrder = 1;
  Settings.ArchiveDefaultPath = "C:\\Templates\\";
  Favorites = {MakeFavorite("C:\\a\\One.zip"), MakeFavorite("C:\\b\\Two.zip")};
  RunSetupWith({
      Check([] {
        EXPECT_EQ(TextOf(setup_window::Handle), "Options");
        EXPECT_EQ(GetWindow(setup_window::Handle, GW_OWNER), main_window::Handle);
        EXPECT_FALSE(IsWindowEnabled(main_window::Handle));
        LONG style = GetWindowLongA(setup_window::Handle, GWL_STYLE);
        EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU));
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        RECT client;
        GetClientRect(setup_window::Handle, &client);
        EXPECT_EQ(client.right, SetupWindowWidth);
        EXPECT_EQ(client.bottom, SetupWindowHeight);

        for (const ExpectedControl& e : ExpectedSetupWindowControls()) {
          HWND control = SetupControl(e.number);
          ASSERT_NE(control, nullptr) << e.number;
          EXPECT_EQ(GetParent(control), setup_window::Handle) << e.number;
          EXPECT_EQ(GetDlgCtrlID(control), e.number);
          const std::string text = e.number == DefaultPathField    ? "C:\\Templates\\"
                                   : e.number == SettingsFileField ? "Settings: " + SettingsFilePath()
                                                                   : std::string(e.text);
          EXPECT_EQ(TextOf(control), text) << e.number;
          RECT r;
          GetWindowRect(control, &r);
          MapWindowPoints(nullptr, setup_window::Handle, reinterpret_cast<POINT*>(&r), 2);
          EXPECT_EQ(r.left, e.x) << e.number;
          EXPECT_EQ(r.top, e.y) << e.number;
          EXPECT_EQ(r.right - r.left, e.width) << e.number;
          EXPECT_EQ(r.bottom - r.top, e.height) << e.number;
        }
        EXPECT_FALSE(IsWindowEnabled(SetupControl(AboutLabel)));
        EXPECT_EQ(GetWindowLongA(SetupControl(DefaultPathField), GWL_STYLE) & ES_READONLY, ES_READONLY);
        EXPECT_EQ(GetWindowLongA(SetupControl(SettingsFileField), GWL_STYLE) & ES_READONLY, ES_READONLY);
        EXPECT_EQ(Checked(EnableColoringBox), BST_UNCHECKED);
        EXPECT_EQ(Checked(ImportColorsBox), BST_CHECKED);
        EXPECT_EQ(Checked(SearchFilenamesBox), BST_CHECKED);
        EXPECT_EQ(Checked(SearchCaseBox), BST_UNCHECKED);
        EXPECT_EQ(Checked(ReloadLastBox), BST_CHECKED);
        EXPECT_EQ(Checked(RemoveTagsBox), BST_CHECKED);
        EXPECT_EQ(Checked(TreeOrderBox), BST_CHECKED);
        EXPECT_EQ(ListRows(), (std::vector<std::string>{"C:\\a\\One.zip", "C:\\b\\Two.zip"}));
        // The one column fills the list.
        RECT listClient;
        GetClientRect(SetupControl(FavoritesList), &listClient);
        EXPECT_EQ(SendMessageA(SetupControl(FavoritesList), LVM_GETCOLUMNWIDTH, 0, 0), listClient.right);
      }),
      CloseByButton(),
  });
  EXPECT_TRUE(IsWindowEnabled(main_window::Handle));
  EXPECT_EQ(SetupControl(CloseButton), nullptr);
  // Nothing was changed, so nothing differs.
  EXPECT_EQ(Settings.EnableSyntaxColoring, 0);
  EXPECT_EQ(Settings.ArchiveDefaultPath, "C:\\Templates\\");
  EXPECT_EQ(FavoritePaths(), (std::vector<std::string>{"C:\\a\\One.zip", "C:\\b\\Two.zip"}));
}

TEST_F(SetupWindowTest, AddedArchiveGoesToTheSelectedPlaceOrTheEnd) {
  Favorites = {MakeFavorite("C:\\a\\One.zip"), MakeFavorite("C:\\a\\Two.zip"), MakeFavorite("C:\\a\\Three.zip")};
  // Need not exist. Its name is in scripts no ANSI code page holds together: Новый 中.zip
  std::string added = folder_ / "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xE4\xB8\xAD.zip";
  std::string appended = folder_ / "Last.zip";
  Settings.ArchiveDefaultPath = folder_ / "ignored-name.zip";  // the dialog starts in its folder
  RunSetupWith({
      SelectRow(1),
      Click(AddFavoriteButton),
      AnswerFileDialog(FileNamePart(added)),  // taken in the folder the dialog starts in
      DialogGone(),
      Check([&] {
        EXPECT_EQ(ListRows(),
                  (std::vector<std::string>{"C:\\a\\One.zip", added, "C:\\a\\Two.zip", "C:\\a\\Three.zip"}));
      }),
      SelectRow(-1),
      Click(AddFavoriteButton),
      AnswerFileDialog(appended),
      DialogGone(),
      Click(AddFavoriteButton),
      AnswerFileDialog(""),  // cancelled: nothing changes
      DialogGone(),
      CloseByButton(),
  });
  ASSERT_EQ(FavoritePaths(),
            (std::vector<std::string>{"C:\\a\\One.zip", added, "C:\\a\\Two.zip", "C:\\a\\Three.zip", appended}));
  EXPECT_EQ(Favorites[1].Name, "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xE4\xB8\xAD.zip");
}

TEST_F(SetupWindowTest, RemovingEveryRowLeavesNoFavorites) {
  Favorites = {MakeFavorite("C:\\One.zip"), MakeFavorite("C:\\Two.zip"), MakeFavorite("C:\\Three.zip")};
  RunSetupWith({
      SelectRow(1),
      Click(RemoveFavoriteButton),
      Check([] { EXPECT_EQ(ListRows(), (std::vector<std::string>{"C:\\One.zip", "C:\\Three.zip"})); }),
      Click(RemoveFavoriteButton),  // no row selected any more: nothing happens
      Check([] { EXPECT_EQ(ListRows().size(), 2u); }),
      SelectRow(0),
      Click(RemoveFavoriteButton),
      SelectRow(0),
      Click(RemoveFavoriteButton),
      Check([] { EXPECT_TRUE(ListRows().empty()); }),
      CloseByButton(),
  });
  EXPECT_TRUE(Favorites.empty());
}

// Both ways of closing apply every option.
class SetupWindowClosing : public SetupWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupWindowClosing, AppliesEveryOption) {
  Favorites = {MakeFavorite("C:\\One.zip"), MakeFavorite("C:\\Two.zip")};
  RunSetupWith({
      Click(EnableColoringBox),
      Click(ImportColorsBox),
      Click(SearchFilenamesBox),
      Click(SearchCaseBox),
      Click(ReloadLastBox),
      Click(RemoveTagsBox),
      Click(TreeOrderBox),
      Click(WholeWordsDefaultBox),
      SelectRow(0),
      Click(RemoveFavoriteButton),
      GetParam() ? CloseByCloseBox() : CloseByButton(),
  });
  EXPECT_EQ(Settings.EnableSyntaxColoring, 0);
  EXPECT_EQ(Settings.ImportColorsFromPBPrefs, 1);
  EXPECT_EQ(Settings.Default_SearchOnlyInFilenames, 1);
  EXPECT_EQ(Settings.Default_SearchCaseSensitive, 1);
  EXPECT_EQ(Settings.Option_ReloadLastArchive, 1);
  EXPECT_EQ(Settings.UncommentTagsBeforeCompile, 1);
  EXPECT_EQ(Settings.Option_TreeOrder, 1);
  EXPECT_EQ(Settings.Default_WholeWords, 1);
  EXPECT_EQ(FavoritePaths(), (std::vector<std::string>{"C:\\Two.zip"}));
  EXPECT_TRUE(IsWindowEnabled(main_window::Handle));
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrCloseBox, SetupWindowClosing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CloseBox" : "CloseButton";
                         });

TEST_F(SetupWindowTest, DefaultPathChosenWithFolderDialog) {
  std::string chosenFolder = folder_ / "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC";  // Ελληνικά
  ASSERT_TRUE(CreateDirectoryW(Wide(chosenFolder).c_str(), nullptr));
  Settings.ArchiveDefaultPath = folder_.Path();
  RunSetupWith({
      Click(DefaultPathButton),
      AnswerFileDialog("", "Default path"),  // cancelled: unchanged
      DialogGone(),
      Check([&] { EXPECT_EQ(TextOf(SetupControl(DefaultPathField)), folder_.Path()); }),
      Click(DefaultPathButton),
      AnswerFileDialog(FileNamePart(chosenFolder), "Default path"),  // in the folder it starts in
      DialogGone(),
      Check([&] {
        EXPECT_EQ(TextOf(SetupControl(DefaultPathField)), chosenFolder + "\\");
        EXPECT_EQ(Settings.ArchiveDefaultPath, folder_.Path());  // applied only when the window closes
      }),
      CloseByButton(),
  });
  EXPECT_EQ(Settings.ArchiveDefaultPath, chosenFolder + "\\");
}

// Escape closes the window as "Close" does, and so does Enter, whichever control has the focus
// (one has it from the start); either way every change is applied.
TEST_F(SetupWindowTest, EscapeAndEnterCloseAndAControlHasTheFocus) {
  for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
    for (int focused : {0, static_cast<int>(FavoritesList), static_cast<int>(SearchCaseBox)}) {
      Settings.Default_SearchCaseSensitive = 0;
      RunSetupWith({
          Check([] {
            HWND focus = GetFocus();
            EXPECT_TRUE(focus && GetParent(focus) == setup_window::Handle) << "nothing in the window has the focus";
          }),
          Click(SearchCaseBox),
          [focused, key] {
            if (focused) SetFocus(SetupControl(focused));
            PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
            return true;
          },
      });  // a window the key left open ends the test as stuck
      EXPECT_EQ(Settings.Default_SearchCaseSensitive, 1) << key << " " << focused;
      EXPECT_FALSE(Stuck) << key << " " << focused;
    }
  }
}

// The folder picker opens at the folder the field shows, not at its drive's root: also when the
// value names a file in it, or a folder since removed from it. A bare name answered is taken
// in the folder it opens at.
TEST_F(SetupWindowTest, FolderDialogStartsAtTheDefaultPath) {
  TestFolder deep;
  std::string start = deep / "Templates";
  ASSERT_TRUE(CreateDirectoryW(Wide(start).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(Wide(start + "\\Sub").c_str(), nullptr));
  WriteFileBytes(start + "\\Last.zip", "PK");
  for (const std::string& value : {start + "\\", start, start + "\\Last.zip", start + "\\Gone\\Older\\"}) {
    Settings.ArchiveDefaultPath = value;
    SCOPED_TRACE(value);
    RunSetupWith({
        Click(DefaultPathButton),
        AnswerFileDialog("Sub", "Default path"),
        DialogGone(),
        CloseByButton(),
    });
    EXPECT_EQ(Settings.ArchiveDefaultPath, start + "\\Sub\\");
  }
}

// An archive already among the favourites (here kept in another letter case, with '/') is
// selected instead of added a second time.
TEST_F(SetupWindowTest, AnArchiveIsAFavoriteOnlyOnce) {
  std::string two = folder_ / "Two.zip";
  WriteFileBytes(two, "PK");
  std::string keptAs = ReplaceChar(CharUpperAscii(two), '\\', '/');
  Favorites = {MakeFavorite("C:\\Templates\\One.zip"), MakeFavorite(keptAs)};
  RunSetupWith({
      Click(AddFavoriteButton),
      AnswerFileDialog(two),
      DialogGone(),
      Check([keptAs] {
        EXPECT_EQ(ListRows(), (std::vector<std::string>{"C:\\Templates\\One.zip", keptAs}));
        EXPECT_EQ(SendMessageA(SetupControl(FavoritesList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
      }),
      CloseByButton(),
  });
  EXPECT_EQ(Favorites.size(), 2u);
}

// "Add folder" in the favourites' dialog adds a folder: one named in the file-name box, else
// the one selected in the folder shown, else the folder shown; a folder already there is
// selected instead of added twice.
TEST_F(SetupWindowTest, FolderAddedToFavoritesFromTheArchiveDialog) {
  const std::string named = folder_ / "Named", picked = folder_ / "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";  // Ελλάδα
  for (const std::string& path : {named, picked}) ASSERT_TRUE(CreateDirectoryW(Wide(path).c_str(), nullptr));
  WriteFileBytes(folder_ / "Some.zip", "PK");
  const std::string shown = TrimEnd(folder_.Path(), "\\");
  Favorites = {MakeFavorite("C:\\One.zip")};
  RunSetupWith({
      Click(AddFavoriteButton),
      AnswerWithFolderButton("Named"),
      DialogGone(),
      Click(AddFavoriteButton),
      AnswerWithFolderButton("", FileNamePart(picked)),
      DialogGone(),
      Click(AddFavoriteButton),
      AnswerWithFolderButton("Some.zip"),  // names a file, not a folder: the folder shown
      DialogGone(),
      Check([&] { EXPECT_EQ(ListRows(), (std::vector<std::string>{"C:\\One.zip", named, picked, shown})); }),
      SelectRow(0),
      Click(AddFavoriteButton),
      AnswerWithFolderButton(named),
      DialogGone(),
      Check([] {
        EXPECT_EQ(SendMessageA(SetupControl(FavoritesList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
      }),
      CloseByButton(),
  });
  ASSERT_EQ(FavoritePaths(), (std::vector<std::string>{"C:\\One.zip", named, picked, shown}));
  EXPECT_EQ(Favorites[2].Name, "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1");
}

// Where the Vista-style dialogs cannot be made, the older ones stand in: the file dialog for
// an archive (without the folder button), the folder-browse dialog for the default path.
TEST_F(SetupWindowTest, OlderDialogsStandIn) {
  open_dialogs::OlderOnly = true;
  const std::string chosenFolder = folder_ / "Chosen";
  ASSERT_TRUE(CreateDirectoryW(Wide(chosenFolder).c_str(), nullptr));
  const std::string archive = folder_ / "Older.zip";
  RunSetupWith({
      Click(AddFavoriteButton),
      [] {
        HWND dialog = OpenDialog();
        if (!dialog) return false;
        EXPECT_EQ(DialogButton(dialog, "Add folder"), nullptr);
        EXPECT_NE(FileNameBox(dialog), nullptr);
        return true;
      },
      AnswerFileDialog(FileNamePart(archive)),
      DialogGone(),
      Click(DefaultPathButton),
      AnswerFolderDialog(chosenFolder),
      DialogGone(),
      CloseByButton(),
  });
  EXPECT_EQ(FavoritePaths(), std::vector<std::string>{archive});
  EXPECT_EQ(Settings.ArchiveDefaultPath, chosenFolder + "\\");
}

// "..." beside the import option picks a colour scheme of the IDE: one with colours becomes the
// source at once (the import turned on), a file without any says so and changes nothing, and
// the IDE's own preferences picked again mean no scheme.
TEST_F(SetupWindowTest, ColorSchemeChosenBesideTheImportOption) {
  const std::string scheme = folder_ / "Dark.prefs", none = folder_ / "Notes.prefs";
  WriteFileBytes(scheme, "[Sections]\r\nIncludeColors = 1\r\n[Colors]\r\nBackgroundColor = RGB(30, 30, 30)\r\n");
  WriteFileBytes(none, "[Colors]\r\n; exported without colours\r\n");
  WriteFileBytes(folder_ / "Purebasic.prefs", "[Editor]\r\nBackgroundColor = 255\r\n");
  std::vector<std::string> boxes;
  SetMessageBoxHook([&boxes](const std::string&, const std::string& text, UINT) { boxes.push_back(text); });
  const std::string title = "Import colors from a color scheme";
  RunSetupWith({
      Click(ColorSchemeButton),
      AnswerFileDialog(FileNamePart(none), title),  // the dialog starts at the IDE's preferences
      DialogGone(),
      Check([&] {
        EXPECT_EQ(boxes, std::vector<std::string>{"'Notes.prefs' holds no colors of the PureBasic IDE."});
        EXPECT_EQ(Checked(ImportColorsBox), BST_UNCHECKED);
      }),
      Click(ColorSchemeButton),
      AnswerFileDialog(scheme, title),
      DialogGone(),
      Check([] { EXPECT_EQ(Checked(ImportColorsBox), BST_CHECKED); }),
      CloseByButton(),
  });
  EXPECT_EQ(Settings.ColorSchemeFile, scheme);
  EXPECT_EQ(Settings.ImportColorsFromPBPrefs, 1);
  LoadColorTable();  // as MainWindow does once the window has closed
  EXPECT_EQ(code_view::ColorTable[ColorIndexOf(DefaultBackPart)], RGB(30, 30, 30));

  RunSetupWith({
      Click(ColorSchemeButton),
      AnswerFileDialog(folder_ / "Purebasic.prefs", title),
      DialogGone(),
      CloseByCloseBox(),
  });
  SetMessageBoxHook(nullptr);
  EXPECT_EQ(Settings.ColorSchemeFile, "");
  LoadColorTable();
  EXPECT_EQ(code_view::ColorTable[ColorIndexOf(DefaultBackPart)], 255u);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST(SetupFavorites, SamePathAsWindowsComparesPaths) {
  struct Case { const char* a; const char* b; bool same; };
  for (const Case& c : {Case{"C:\\T\\One.zip", "c:\\t\\ONE.ZIP", true}, Case{"C:\\T\\One.zip", "C:/T/One.zip", true},
                        // Äpfel\Ж and äPFEL/ж
                        Case{"D:\\\xC3\x84pfel\\\xD0\x96.zip", "d:/\xC3\xA4PFEL/\xD0\xB6.zip", true},
                        Case{"C:\\T\\One.zip", "C:\\T\\One.zip.bak", false}, Case{"C:\\T\\One.zip", "C:\\U\\One.zip", false},
                        Case{"C:\\T\\e.zip", "C:\\T\\\xC3\xA9.zip", false}})
    EXPECT_EQ(SameFilePath(c.a, c.b), c.same) << c.a << " | " << c.b;
}

TEST(SetupWindowAlone, WorksWithoutMainWindow) {
  ASSERT_EQ(main_window::Handle, nullptr);
  Favorites = {MakeFavorite("C:\\One.zip")};
  RunSetupWith({
      Check([] { EXPECT_EQ(GetWindow(setup_window::Handle, GW_OWNER), nullptr); }),
      Click(SearchCaseBox),
      CloseByCloseBox(),
  });
  EXPECT_EQ(Settings.Default_SearchCaseSensitive, 1);
  EXPECT_EQ(Favorites.size(), 1u);
}

TEST(SetupFavorites, RowsBecomeFavoritesEmptyOnesSkipped) {
  std::vector<Favorite> favorites = FavoritesFromRows({"C:\\x\\A.zip", "", "D:/y/B.zip", "C.zip"});
  ASSERT_EQ(favorites.size(), 3u);
  EXPECT_EQ(favorites[0].Name, "A.zip");
  EXPECT_EQ(favorites[1].Name, "B.zip");
  EXPECT_EQ(favorites[2].Name, "C.zip");
  EXPECT_EQ(favorites[1].Path, "D:/y/B.zip");
}

}  // namespace
