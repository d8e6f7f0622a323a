// The Options window inside the running Quillbox.exe: what it changes reaches the main
// window's favourites menu and the saved settings file. Two of the archives are named in
// scripts that no one ANSI code page holds together.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "shell/main_window_controls.h"
#include "settings/setup_window.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

const std::string Two = "\xCE\x94\xCF\x8D\xCE\xBF";                                      // Δύο
const std::string Added = "\xD0\x94\xD0\xBE\xD0\xB1\xD0\xB0\xD0\xB2\xD0\xBB\xD0\xB5\xD0\xBD \xE4\xB8\xAD";  // Добавлен 中

BOOL CALLBACK FindPopupMenu(HWND window, LPARAM found) {
  // #32768 is the system's window class for menus. Returning FALSE ends the enumeration with the
  // handle stored; TRUE goes on to the next window.
  if (e2e::ClassOf(window) != "#32768" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND OpenPopupMenu() {
  HWND found = nullptr;
  EnumWindows(FindPopupMenu, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Which of the two numbers the file dialog uses depends on its style, so both are accepted and a
// hidden one is passed over.
BOOL CALLBACK FindFileNameBox(HWND window, LPARAM found) {
  int id = GetDlgCtrlID(window);
  if ((id != 0x480 && id != 0x47c) || !IsWindowVisible(window)) return TRUE;  // edt1 or cmb13
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Every test gets three archives on disk and a program whose settings list two of them, One and
// Two; Added exists only as a file until a test adds it. The helpers drive the Options window from
// outside its process, so windows opening and closing are waited for.
class SetupEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::RegisterStandInInstallation();
    for (const std::string& name : {std::string("One"), Two, Added})
      zipfix::Write(Archive(name), {zipfix::Stored(name + ".pb", "; " + name)});
    program_.WriteSettings("\xEF\xBB\xBF[Favorites]\r\nFavCount = 2\r\nFAV_1 = " + Archive("One") + "\r\nFAV_2 = " +
                           Archive(Two) + "\r\n");
    ASSERT_TRUE(app_.Start(program_));
  }
  std::string Archive(const std::string& name) const { return scratch_ / (name + ".zip"); }

  HWND OpenOptions() {
    e2e::ClickButton(app_.Control(SetupButton));
    HWND options = app_.WaitForWindowTitled("Options");
    // ASSERT_NE needs a function returning void, so a missing window is reported here and the
    // callers stop on the null handle themselves.
    EXPECT_NE(options, nullptr);
    return options;
  }
  void CloseOptions(HWND options) {
    e2e::ClickButton(app_.Control(CloseButton, options));
    EXPECT_TRUE(e2e::WaitFor([&] { return !IsWindow(options); }));
  }
  void SelectRow(HWND list, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    // The list belongs to another process, and Windows does not copy the structure behind a
    // list-view message across, so the item is placed in that process's memory and the address
    // there is sent.
    e2e::RemoteBuffer buffer(app_.Process(), sizeof item);
    buffer.Write(&item, sizeof item);
    e2e::Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), buffer.Param());
  }
  // Answers the "Add archive to favorites" dialog with a path.
  void ChooseFile(const std::string& path) {
    HWND dialog = app_.WaitForWindowTitled("Add archive to favorites");
    ASSERT_NE(dialog, nullptr);
    HWND box = nullptr;
    // The dialog's window can be found before its child controls exist, so the box is looked for
    // repeatedly.
    ASSERT_TRUE(e2e::WaitFor([&] {
      EnumChildWindows(dialog, FindFileNameBox, reinterpret_cast<LPARAM>(&box));
      return box != nullptr;
    }));
    e2e::SetTextOf(box, path);
    // Posted, not sent, so the test does not block while the dialog handles it; the wait below
    // sees it finish.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(e2e::WaitFor([&] { return !IsWindow(dialog); }));
  }

  // Members are destroyed in reverse order, so app_ goes before the folders that its process uses.
  TestFolder scratch_;
  e2e::ProgramFolder program_;
  e2e::QuillboxProcess app_;
};

TEST_F(SetupEndToEnd, ArchiveAddedAtSecondRowIsSecondInFavoritesMenu) {
  HWND options = OpenOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(IsWindowEnabled(app_.MainWindow()));
  HWND list = app_.Control(FavoritesList, options);
  // Rows count from 0, so row 1 is Two; the new archive goes in before it and pushes it to row 2.
  SelectRow(list, 1);
  e2e::ClickButton(app_.Control(AddFavoriteButton, options));
  ChooseFile(Archive(Added));
  EXPECT_EQ(app_.ListRows(list), (std::vector<std::string>{Archive("One"), Archive(Added), Archive(Two)}));
  CloseOptions(options);
  EXPECT_TRUE(IsWindowEnabled(app_.MainWindow()));

  // The second item of the favourites menu opens the added archive.
  ASSERT_TRUE(e2e::BringToFront(app_.MainWindow()));
  e2e::ClickButton(app_.Control(FavoritesButton));
  ASSERT_TRUE(e2e::WaitFor([] { return OpenPopupMenu() != nullptr; }));
  // The first Down highlights the first item, the second Down the second, and Return picks it.
  e2e::PressKey(VK_DOWN);
  e2e::PressKey(VK_DOWN);
  e2e::PressKey(VK_RETURN);
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app_.Control(ArchivePathField)) == Archive(Added); }))
      << e2e::WindowText(app_.Control(ArchivePathField));

  ASSERT_TRUE(app_.Close());
  std::string ini = program_.ReadSettings();
  // Those names need UTF-8: the file is written so, behind its mark.
  EXPECT_EQ(ini.compare(0, 3, "\xEF\xBB\xBF"), 0);
  // The keys are numbered by position: Two, FAV_2 at the start, is now FAV_3.
  EXPECT_NE(ini.find("[Favorites]\r\nFavCount = 3\r\nFAV_1 = " + Archive("One") + "\r\nFAV_2 = " + Archive(Added) +
                     "\r\nFAV_3 = " + Archive(Two) + "\r\n"),
            std::string::npos)
      << ini;
}

TEST_F(SetupEndToEnd, RemovingEveryRowLeavesFavoritesButtonDoingNothing) {
  HWND options = OpenOptions();
  ASSERT_NE(options, nullptr);
  HWND list = app_.Control(FavoritesList, options);
  // Two rows at the start: removing row 0 leaves 1, then 0. What was row 1 has become row 0, so
  // row 0 is selected anew each turn.
  for (size_t left : {1u, 0u}) {
    SelectRow(list, 0);
    e2e::ClickButton(app_.Control(RemoveFavoriteButton, options));
    ASSERT_TRUE(e2e::WaitFor([&] { return app_.ListRows(list).size() == left; }));
  }
  CloseOptions(options);

  ASSERT_TRUE(e2e::BringToFront(app_.MainWindow()));
  e2e::ClickButton(app_.Control(FavoritesButton));
  // There is nothing to wait for when no menu should appear, so a fixed second gives one time to
  // show.
  Sleep(1000);
  EXPECT_EQ(OpenPopupMenu(), nullptr);
  ASSERT_TRUE(app_.Close());
  EXPECT_NE(program_.ReadSettings().find("[Favorites]\r\nFavCount = 0\r\n"), std::string::npos);
}

// The tree's order chosen in the Options window shows at once and is kept in Quillbox.ini.
TEST(SetupTreeOrderEndToEnd, ByteOrderChosenInOptionsReordersTheTree) {
  e2e::RegisterStandInInstallation();
  TestFolder scratch;
  const std::string archive = scratch / "Tree.zip";
  zipfix::Write(archive, {zipfix::Stored("b.pb", "b"), zipfix::Stored("A/x.pb", "x"), zipfix::Stored("a10.pb", "10"),
                          zipfix::Stored("a9.pb", "9")});
  e2e::ProgramFolder program;
  program.WriteSettings(e2e::ReopenArchiveSettings(archive));
  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(program));
  HWND tree = app.Control(ArchiveTree);
  auto shown = [&] {
    std::vector<std::string> texts;
    for (const e2e::TreeItem& item : app.TreeItems(tree)) texts.push_back(item.text);
    return texts;
  };
  // Folder first, and digits compared as numbers, so 9 comes before 10.
  const std::vector<std::string> explorers = {"A", "x.pb", "a9.pb", "a10.pb", "b.pb"};
  // Digits compared as characters put a10 before a9, since '1' is below '9'. Folder A comes after
  // the files although 'A' is below 'a', so files and folders are ordered as separate groups.
  const std::vector<std::string> bytes = {"a10.pb", "a9.pb", "b.pb", "A", "x.pb"};
  ASSERT_TRUE(e2e::WaitFor([&] { return shown() == explorers; })) << shown().size();

  e2e::ClickButton(app.Control(SetupButton));
  HWND options = app.WaitForWindowTitled("Options");
  ASSERT_NE(options, nullptr);
  e2e::ClickButton(app.Control(TreeOrderBox, options));
  e2e::ClickButton(app.Control(CloseButton, options));
  EXPECT_TRUE(e2e::WaitFor([&] { return shown() == bytes; })) << shown().front();

  ASSERT_TRUE(app.Close());
  EXPECT_NE(program.ReadSettings().find("Option_TreeOrder = 1\r\n"), std::string::npos) << program.ReadSettings();
}

}  // namespace
