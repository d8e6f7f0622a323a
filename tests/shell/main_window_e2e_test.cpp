// Quillbox.exe from outside: every control where a user (or the host editor) finds it, and
// the geometry that Quillbox.ini holds after the window is closed.
#include <gtest/gtest.h>
#include <windows.h>

#include "shell/main_window_controls.h"
#include "settings/key_value_file.h"
#include "support/e2e_driver.h"
#include "support/expected_controls.h"

namespace {

struct StoredGeometry {
  int x, y, w, h, zoomed;
};

StoredGeometry ReadGeometry(const std::string& iniBytes) {
  KeyValueFile file;
  file.Load(iniBytes);
  file.SelectGroup("Window");
  return {file.ReadNumber("LastWindowX", -1), file.ReadNumber("LastWindowY", -1),
          file.ReadNumber("LastWindowW", -1), file.ReadNumber("LastWindowH", -1),
          file.ReadNumber("WindowZoomed", -1)};
}

class QuillboxWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { e2e::RegisterStandInInstallation(); }
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
};

}  // namespace

TEST_F(QuillboxWindow, EveryControlUnderItsParentWithItsTextAndPlace) {
  ASSERT_TRUE(app.Start(folder));
  HWND main = app.MainWindow();
  EXPECT_EQ(e2e::WindowText(main), "Quillbox");
  RECT client = e2e::ClientRectOf(main);
  EXPECT_EQ(client.right, 682);
  EXPECT_EQ(client.bottom, 583);
  for (const ExpectedControl& c : ExpectedMainWindowControls()) {
    SCOPED_TRACE("control " + std::to_string(c.number));
    HWND control = app.Control(c.number);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), c.parent < 0 ? main : app.Control(c.parent));
    if (c.number != CodeView) {
      EXPECT_EQ(e2e::WindowText(control), c.text);
    }
    RECT r = e2e::RectInParent(control);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
  }
  // Normal mode: no host buttons; the progress bar waits hidden under the search button.
  EXPECT_FALSE(IsWindowVisible(app.Control(CopyToHostButton)));
  EXPECT_FALSE(IsWindowVisible(app.Control(NewTabInHostButton)));
  EXPECT_FALSE(IsWindowVisible(app.Control(SearchProgressBar)));
  EXPECT_TRUE(IsWindowVisible(app.Control(SearchButton)));
  EXPECT_FALSE(IsWindowEnabled(app.Control(ResultsList)));
  ASSERT_TRUE(app.Close());
  EXPECT_EQ(app.ExitCode(), 0u);
}

TEST_F(QuillboxWindow, DefaultGeometryIsStoredOnClose) {
  ASSERT_TRUE(app.Start(folder));
  RECT outer = e2e::ScreenRectOf(app.MainWindow());
  ASSERT_TRUE(app.Close());
  StoredGeometry g = ReadGeometry(folder.ReadSettings());
  EXPECT_EQ(g.x, outer.left);
  EXPECT_EQ(g.y, outer.top);
  EXPECT_EQ(g.w, 682);
  EXPECT_EQ(g.h, 583);
  EXPECT_EQ(g.zoomed, 0);
  // Centred on the screen.
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
}

TEST_F(QuillboxWindow, StoredGeometryOpensAndIsStoredAgain) {
  folder.WriteSettings("[Window]\r\nLastWindowX = 40\r\nLastWindowY = 50\r\nLastWindowW = 800\r\n"
                       "LastWindowH = 600\r\n");
  ASSERT_TRUE(app.Start(folder));
  HWND main = app.MainWindow();
  RECT outer = e2e::ScreenRectOf(main), client = e2e::ClientRectOf(main);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  // The code view took up the extra room.
  RECT view = e2e::RectInParent(app.Control(CodeView));
  EXPECT_EQ(view.right - view.left, 410 + 800 - 682);
  EXPECT_EQ(view.bottom - view.top, 515 + 600 - 583);
  ASSERT_TRUE(app.Close());
  StoredGeometry g = ReadGeometry(folder.ReadSettings());
  EXPECT_EQ(g.x, 40);
  EXPECT_EQ(g.y, 50);
  EXPECT_EQ(g.w, 800);
  EXPECT_EQ(g.h, 600);
  EXPECT_EQ(g.zoomed, 0);
}

TEST_F(QuillboxWindow, MaximisedCloseStoresTheMaximisedGeometry) {
  // Maximised from the start. (Maximising it later does not last on the test display: without a
  // window manager, Wine undoes a maximise of a mapped window when the X server reports back.)
  folder.WriteSettings("[Window]\r\nWindowZoomed = 1\r\n");
  ASSERT_TRUE(app.Start(folder));
  HWND main = app.MainWindow();
  ASSERT_TRUE(IsZoomed(main));
  RECT zoomedOuter = e2e::ScreenRectOf(main), zoomedClient = e2e::ClientRectOf(main);
  EXPECT_GT(zoomedClient.right, 682);
  ASSERT_TRUE(app.Close());
  StoredGeometry g = ReadGeometry(folder.ReadSettings());
  EXPECT_EQ(g.zoomed, 1);
  EXPECT_EQ(g.x, zoomedOuter.left);
  EXPECT_EQ(g.y, zoomedOuter.top);
  EXPECT_EQ(g.w, zoomedClient.right);
  EXPECT_EQ(g.h, zoomedClient.bottom);
}

TEST_F(QuillboxWindow, TabWalksTheControlsAndAShortSearchSaysWhy) {
  ASSERT_TRUE(app.Start(folder));
  HWND main = app.MainWindow();
  ASSERT_TRUE(e2e::BringToFront(main));
  // The focus of another process's thread: attach to read it.
  auto focusOfApp = [&]() -> HWND {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    return info.hwndFocus;
  };
  e2e::PressKey(VK_TAB);
  ASSERT_TRUE(e2e::WaitFor([&] { return focusOfApp() == app.Control(ArchivePathField); }, 3000));
  e2e::PressKey(VK_TAB);
  EXPECT_TRUE(e2e::WaitFor([&] { return focusOfApp() == app.Control(FavoritesButton); }, 3000));
  e2e::PressKeyWith(VK_SHIFT, VK_TAB);
  EXPECT_TRUE(e2e::WaitFor([&] { return focusOfApp() == app.Control(ArchivePathField); }, 3000));
  // Typing into the search field, then Enter: a short text searches nothing and says why.
  SetForegroundWindow(main);
  for (int i = 0; i < 6; ++i) e2e::PressKey(VK_TAB, 60);
  EXPECT_TRUE(e2e::WaitFor([&] { return focusOfApp() == app.Control(SearchTextField); }, 3000));
  e2e::TypeText("ab");
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(SearchTextField)) == "ab"; }, 3000));
  e2e::PressShortcutKey(main, VK_RETURN);
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.StatusBar()).find("at least 3") != std::string::npos; }, 3000))
      << e2e::WindowText(app.StatusBar());
  EXPECT_EQ(app.FindWindowTitled("Error"), nullptr);
  EXPECT_FALSE(IsWindowEnabled(app.Control(ResultsList)));
  EXPECT_TRUE(app.IsRunning());
  ASSERT_TRUE(app.Close());
}
