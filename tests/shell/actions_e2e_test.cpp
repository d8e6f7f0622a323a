// The main loop's actions in the running program: a tree selection shows its template, a
// search fills ResultsList, and the shortcut keys step through the results and find the text.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "shell/main_window_controls.h"
#include "platform/scintilla_messages.h"
#include "settings/key_value_file.h"
#include "support/e2e_driver.h"
#include "support/zip_writer.h"

namespace {

const char OpenPb[] = "; Open\r\nOpenWindow(0, 0, 0, 200, 100, \"One\")\r\n";
const char TwicePb[] = "OpenWindow(1, 0, 0, 200, 100, \"Two\")\r\nOpenWindow(2, 0, 0, 200, 100, \"Three\")\r\n";

class QuillboxActions : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::RegisterStandInInstallation();
    archive = folder.Path() + "Templates.zip";
    zipfix::Write(archive, {zipfix::Stored("Windows/Open.pb", OpenPb), zipfix::Stored("Windows/Twice.pb", TwicePb),
                            zipfix::Stored("Plain.pb", "Debug 1\r\n")});
    folder.WriteSettings(e2e::ReopenArchiveSettings(archive));
    ASSERT_TRUE(app.Start(folder));
    tree = app.Control(ArchiveTree);
    list = app.Control(ResultsList);
    view = app.Control(CodeView);
    ASSERT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 4; }));
  }
  void TearDown() override { EXPECT_TRUE(app.Close()); }

  bool CodeIs(const std::string& text) {
    return e2e::WaitFor([&] { return app.CodeViewText(view) == text; }, 5000);
  }
  std::pair<LRESULT, LRESULT> Selection() {
    return {app.SciCall(view, 2143 /* SCI_GETSELECTIONSTART */, 0, 0),
            app.SciCall(view, 2145 /* SCI_GETSELECTIONEND */, 0, 0)};
  }

  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  std::string archive;
  HWND tree = nullptr, list = nullptr, view = nullptr;
};

HTREEITEM ItemAt(HWND tree, int index) {
  // Display order, as TreeItems lists them: depth first.
  std::vector<HTREEITEM> order;
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = reinterpret_cast<HTREEITEM>(e2e::Send(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      order.push_back(item);
      walk(reinterpret_cast<HTREEITEM>(e2e::Send(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))));
    }
  };
  walk(reinterpret_cast<HTREEITEM>(e2e::Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  return index < static_cast<int>(order.size()) ? order[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

TEST_F(QuillboxActions, TreeSelectionShowsTheTemplate) {
  std::vector<e2e::TreeItem> items = app.TreeItems(tree);
  std::vector<std::pair<std::string, int>> shape;
  for (const e2e::TreeItem& item : items) shape.push_back({item.text, item.depth});
  ASSERT_EQ(shape.size(), 4u);
  int twice = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].text == "Twice.pb") twice = static_cast<int>(i);
  ASSERT_GE(twice, 0);
  EXPECT_EQ(items[static_cast<size_t>(twice)].depth, 1);

  e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(ItemAt(tree, twice)));
  EXPECT_TRUE(CodeIs(TwicePb));
  EXPECT_EQ(app.SelectedTreeIndex(tree), twice);
}

TEST_F(QuillboxActions, SearchThenShortcutKeys) {
  e2e::Send(app.Control(SearchTextField), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("OpenWindow  Window"));
  e2e::ClickButton(app.Control(SearchButton));
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(list).size() == 2; }));
  EXPECT_EQ(app.ListRows(list), (std::vector<std::string>{"Open.pb", "Twice.pb"}));
  EXPECT_EQ(app.SelectedListRow(list), 0);
  EXPECT_TRUE(IsWindowEnabled(list));
  ASSERT_TRUE(CodeIs(OpenPb));
  // The first hit of either word is selected: OpenWindow, whose Window is a hit of its own.
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{8}, LRESULT{18}));

  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  e2e::PressShortcutKey(app.MainWindow(), VK_NEXT);  // the focus is on no list and no code view: next result
  ASSERT_TRUE(e2e::WaitFor([&] { return app.SelectedListRow(list) == 1; }));
  ASSERT_TRUE(CodeIs(TwicePb));
  EXPECT_EQ(Selection(), std::make_pair(LRESULT{0}, LRESULT{10}));
  e2e::PressShortcutKey(app.MainWindow(), VK_F3);  // the Window inside the first OpenWindow
  EXPECT_TRUE(e2e::WaitFor([&] { return Selection() == std::make_pair(LRESULT{4}, LRESULT{10}); }, 3000));
  e2e::PressShortcutKey(app.MainWindow(), VK_F3);
  EXPECT_TRUE(e2e::WaitFor([&] { return Selection() == std::make_pair(LRESULT{38}, LRESULT{48}); }, 3000));
  e2e::PressShortcutKey(app.MainWindow(), VK_NEXT);  // past the last row: back to the first
  EXPECT_TRUE(e2e::WaitFor([&] { return app.SelectedListRow(list) == 0; }));
  e2e::PressShortcutKey(app.MainWindow(), VK_PRIOR);
  EXPECT_TRUE(e2e::WaitFor([&] { return app.SelectedListRow(list) == 1; }));
}

namespace {

struct FirstChild {
  const char* className;
  HWND found;
};

BOOL CALLBACK FindClass(HWND window, LPARAM param) {
  FirstChild* search = reinterpret_cast<FirstChild*>(param);
  if (e2e::ClassOf(window) != search->className || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND ChildOfClass(HWND parent, const char* className) {
  FirstChild search = {className, nullptr};
  EnumChildWindows(parent, FindClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

TEST_F(QuillboxActions, BrowseOpensTheChosenArchive) {
  std::string other = folder.Path() + "Other.zip";
  zipfix::Write(other, {zipfix::Stored("Only.pb", "Debug 2\r\n")});
  e2e::ClickButton(app.Control(BrowseButton));
  HWND dialog = app.WaitForWindowTitled("Read archive");
  ASSERT_NE(dialog, nullptr);
  // The first filter pair is selected; the read-only box is hidden.
  HWND types = app.Control(0x470, dialog);  // the file-type box of the standard dialog
  ASSERT_NE(types, nullptr);
  wchar_t first[256] = {};  // the dialog's controls are Unicode ones
  DWORD_PTR length = 0;
  SendMessageTimeoutW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first), SMTO_ABORTIFHUNG, 5000, &length);
  EXPECT_STREQ(first, L"Archives (*.zip)");
  EXPECT_EQ(e2e::Send(types, CB_GETCOUNT), 2);
  EXPECT_EQ(e2e::Send(types, CB_GETCURSEL), 0);
  HWND readOnly = app.Control(0x410, dialog);
  EXPECT_TRUE(readOnly == nullptr || !IsWindowVisible(readOnly));

  HWND name = ChildOfClass(dialog, "Edit");
  ASSERT_NE(name, nullptr);
  e2e::Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == other; }));
  ASSERT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 1; }));
  EXPECT_EQ(app.TreeItems(tree)[0].text, "Only.pb");
}

// A right click on the browse button offers the system's folder picker; the folder chosen opens.
TEST_F(QuillboxActions, RightClickOnBrowseOpensTheChosenFolder) {
  const std::string templates = folder.Path() + "Folder of templates";
  CreateFolders(templates + "\\Lib\\");
  WriteFileBytes(templates + "\\Lib\\Chosen.pb", "Debug 3\r\n");
  PostMessageA(app.Control(BrowseButton), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(app.Control(BrowseButton)), -1);
  HWND dialog = app.WaitForWindowTitled("Read folder of templates");
  ASSERT_NE(dialog, nullptr);
  HWND name = ChildOfClass(dialog, "Edit");
  ASSERT_NE(name, nullptr);
  e2e::Send(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(templates.c_str()));
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == templates; }))
      << e2e::WindowText(app.Control(ArchivePathField));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 2; }));
  EXPECT_EQ(e2e::WindowText(app.Control(ArchiveFrame)), "Folder of templates");
}

namespace {

struct TitledButton {
  std::string text;
  HWND found;
};

BOOL CALLBACK FindTitledButton(HWND window, LPARAM param) {
  TitledButton* search = reinterpret_cast<TitledButton*>(param);
  if (e2e::ClassOf(window) != "Button" || e2e::WindowText(window) != search->text || !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

// A button of the dialog by its text, however deep the dialog keeps it.
HWND ButtonTitled(HWND dialog, const std::string& text) {
  TitledButton search = {text, nullptr};
  EnumChildWindows(dialog, FindTitledButton, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string StoredValue(const std::string& ini, const char* group, const char* key) {
  KeyValueFile file;
  file.Load(ini);
  file.SelectGroup(group);
  return file.ReadString(key, "");
}

// The numbered keys of one group of a settings file's bytes, in order ("RECENT_1", ...).
std::vector<std::string> StoredList(const std::string& ini, const char* group, const char* countKey, const char* prefix) {
  KeyValueFile file;
  file.Load(ini);
  file.SelectGroup(group);
  std::vector<std::string> paths;
  for (int i = 1; i <= file.ReadNumber(countKey, 0); ++i) paths.push_back(file.ReadString(prefix + std::to_string(i), ""));
  return paths;
}

}  // namespace

// The archive dialog's "Open folder" takes the folder named in its file-name box, else the
// folder it shows; the folder opens as the shown source, becomes the last archive and heads
// the recent list.
TEST_F(QuillboxActions, OpenFolderInTheArchiveDialogOpensAFolder) {
  const std::string named = folder.Path() + "Named folder", browsed = folder.Path() + "Browsed folder";
  CreateFolders(named + "\\Lib\\");
  WriteFileBytes(named + "\\Lib\\Named.pb", "Debug 4\r\n");
  CreateFolders(browsed + "\\");
  WriteFileBytes(browsed + "\\One.pb", "Debug 5\r\n");
  WriteFileBytes(browsed + "\\Two.pbi", "Debug 6\r\n");

  e2e::ClickButton(app.Control(BrowseButton));
  HWND dialog = app.WaitForWindowTitled("Read archive");
  ASSERT_NE(dialog, nullptr);
  HWND button = ButtonTitled(dialog, "Open folder"), name = ChildOfClass(dialog, "Edit");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(name, nullptr);
  e2e::SetTextOf(name, named);
  e2e::ClickButton(button);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == named; }))
      << e2e::WindowText(app.Control(ArchivePathField));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 2; }));
  EXPECT_EQ(app.TreeItems(tree)[1].text, "Named.pb");

  // Browsed to with Enter in the file-name box, then taken with the box empty.
  e2e::ClickButton(app.Control(BrowseButton));
  dialog = app.WaitForWindowTitled("Read archive");
  ASSERT_NE(dialog, nullptr);
  name = ChildOfClass(dialog, "Edit");
  ASSERT_NE(name, nullptr);
  e2e::SetTextOf(name, browsed);
  e2e::Send(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(IsWindow(dialog));  // a folder's name browses into it
  e2e::SetTextOf(name, "");
  e2e::ClickButton(ButtonTitled(dialog, "Open folder"));
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == browsed; }))
      << e2e::WindowText(app.Control(ArchivePathField));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 2; }));
  EXPECT_EQ(app.TreeItems(tree)[0].text, "One.pb");
  EXPECT_EQ(e2e::WindowText(app.Control(ArchiveFrame)), "Browsed folder");

  ASSERT_TRUE(app.Close());
  const std::string ini = folder.ReadSettings();
  EXPECT_EQ(StoredValue(ini, "Options", "LastArchive"), browsed);
  // (The archive reloaded at start is not one the user opened.)
  EXPECT_EQ(StoredList(ini, "Recent", "RecentCount", "RECENT_"), (std::vector<std::string>{browsed, named}));
  ASSERT_TRUE(app.Start(folder));  // for TearDown, on the folder opened last
  EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(app.Control(ArchiveTree)).size() == 2; }));
}

// Cancelled, the dialog leaves the archive shown, the last archive and the recent list as they
// were, whatever its file-name box held.
TEST_F(QuillboxActions, CancelledArchiveDialogChangesNothing) {
  const std::string other = folder.Path() + "Not opened";
  CreateFolders(other + "\\");
  WriteFileBytes(other + "\\Other.pb", "Debug 7\r\n");
  e2e::ClickButton(app.Control(BrowseButton));
  HWND dialog = app.WaitForWindowTitled("Read archive");
  ASSERT_NE(dialog, nullptr);
  HWND name = ChildOfClass(dialog, "Edit");
  ASSERT_NE(name, nullptr);
  e2e::SetTextOf(name, other);
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::WaitFor([&] { return !IsWindow(dialog); }));
  Sleep(300);  // what a wrong answer would load
  EXPECT_EQ(e2e::WindowText(app.Control(ArchivePathField)), archive);
  EXPECT_EQ(app.TreeItems(tree).size(), 4u);

  ASSERT_TRUE(app.Close());
  const std::string ini = folder.ReadSettings();
  EXPECT_EQ(StoredValue(ini, "Options", "LastArchive"), archive);
  EXPECT_EQ(StoredList(ini, "Recent", "RecentCount", "RECENT_"), std::vector<std::string>{});
  ASSERT_TRUE(app.Start(folder));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(app.Control(ArchiveTree)).size() == 4; }));
}

TEST_F(QuillboxActions, FavouriteFromThePopupMenu) {
  ASSERT_TRUE(app.Close());
  std::string other = folder.Path() + "Other.zip";
  zipfix::Write(other, {zipfix::Stored("Only.pb", "Debug 2\r\n")});
  folder.WriteSettings(e2e::ReopenArchiveSettings(archive) + "[Favorites]\r\nFavCount = 2\r\nFAV_1 = " + archive +
                       "\r\nFAV_2 = " + other + "\r\n");
  ASSERT_TRUE(app.Start(folder));
  ASSERT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree = app.Control(ArchiveTree)).size() == 4; }));
  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  e2e::ClickButton(app.Control(FavoritesButton));
  HWND menu = nullptr;
  ASSERT_TRUE(e2e::WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(menu); }));
  e2e::PressKey(VK_DOWN);
  e2e::PressKey(VK_DOWN);
  e2e::PressKey(VK_RETURN);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == other; }));
  EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 1; }));
}

TEST_F(QuillboxActions, EnterInTheSearchFieldSearches) {
  HWND field = app.Control(SearchTextField);
  e2e::Send(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Debug"));
  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  PostMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // the field takes the focus
  PostMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Sleep(100);
  e2e::PressShortcutKey(app.MainWindow(), VK_RETURN);
  ASSERT_TRUE(e2e::WaitFor([&] { return app.ListRows(list) == std::vector<std::string>{"Plain.pb"}; }));
  EXPECT_TRUE(CodeIs("Debug 1\r\n"));
}

namespace {

// Opens an archive as the user would: the browse button's dialog, its name typed, OK.
bool OpenThroughDialog(e2e::QuillboxProcess& app, const std::string& path) {
  e2e::ClickButton(app.Control(BrowseButton));
  HWND dialog = app.WaitForWindowTitled("Read archive");
  HWND name = dialog ? ChildOfClass(dialog, "Edit") : nullptr;
  if (!name) return false;
  e2e::SetTextOf(name, path);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == path; });
}


// Shows the star button's menu, moves down to its item `downs` (separators are passed over) and
// chooses it.
void ChooseFromStarMenu(e2e::QuillboxProcess& app, int downs) {
  e2e::ClickButton(app.Control(FavoritesButton));
  HWND menu = nullptr;
  e2e::WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(menu); });
  for (int i = 0; i < downs; ++i) e2e::PressKey(VK_DOWN, 60);
  e2e::PressKey(VK_RETURN);
}

}  // namespace

TEST_F(QuillboxActions, RecentArchivesInTheStarMenuNewestFirstWithoutTheDeletedOne) {
  std::vector<std::string> archives;
  for (int i = 0; i < 10; ++i) {
    archives.push_back(folder.Path() + "Set " + std::to_string(i) + (i == 4 ? " & Co" : "") + ".zip");
    zipfix::Write(archives.back(), {zipfix::Stored("T" + std::to_string(i) + ".pb", "Debug 1\r\n")});
  }
  for (const std::string& path : archives) ASSERT_TRUE(OpenThroughDialog(app, path)) << path;
  ASSERT_TRUE(DeleteFileA(archives[8].c_str()));
  ASSERT_TRUE(app.Close());
  ASSERT_TRUE(app.Start(folder));  // on the last archive opened
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == archives[9]; }));

  // Newest first, no more than 8; the deleted one stays out of the menu once read again.
  EXPECT_EQ(StoredList(folder.ReadSettings(), "Recent", "RecentCount", "RECENT_"),
            std::vector<std::string>(archives.rbegin(), archives.rbegin() + 8));

  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  ChooseFromStarMenu(app, 2);  // the open one, then the next that still exists
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == archives[7]; }));
  ChooseFromStarMenu(app, 8);  // past the seven recent ones: "Add to favourites"
  ASSERT_TRUE(app.Close());
  EXPECT_EQ(StoredList(folder.ReadSettings(), "Favorites", "FavCount", "FAV_"), std::vector<std::string>{archives[7]});
  const std::vector<std::string> recent = {archives[7], archives[9], archives[6], archives[5],
                                           archives[4], archives[3], archives[2]};
  EXPECT_EQ(StoredList(folder.ReadSettings(), "Recent", "RecentCount", "RECENT_"), recent);
  ASSERT_TRUE(app.Start(folder));  // for TearDown, which closes it once its archive is loaded
  ASSERT_TRUE(e2e::WaitFor([&] { return app.TreeItems(app.Control(ArchiveTree)).size() == 1; }));
}
