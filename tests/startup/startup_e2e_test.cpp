// Quillbox.exe started for real: the failure boxes a user sees, and a normal run that leaves
// its settings file behind.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/scoped_registry_value.h"

TEST(StartUpEndToEnd, MissingLibrariesShowTheRealBoxesAndEnd) {
  ScopedRegistryValue classes(HKEY_CLASSES_ROOT, "Applications\\PureBasic.exe\\shell\\open\\command", nullptr);
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, nullptr);
  e2e::ProgramFolder folder;  // Quillbox.exe alone: neither library anywhere

  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Launch(folder.ExePath()));
  for (const char* expected :
       {"Could not find or initialize SyntaxHighlighting.dll", "Initialization failed !"}) {
    HWND box = app.WaitForWindowTitled("FATAL ERROR");
    ASSERT_NE(box, nullptr) << expected;
    EXPECT_EQ(e2e::MessageBoxText(box), expected);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(e2e::WaitFor([&] { return !IsWindow(box); }));
  }
  ASSERT_TRUE(app.WaitForExit());
  EXPECT_EQ(app.ExitCode(), 0u);
  EXPECT_EQ(folder.ReadSettings(), "");  // nothing read, nothing written
  EXPECT_EQ(app.FindWindowTitled("Quillbox"), nullptr);
}

TEST(StartUpEndToEnd, NormalRunWritesItsSettingsOnClose) {
  e2e::RegisterStandInInstallation();
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(folder));
  // Normal mode: no host buttons.
  EXPECT_FALSE(IsWindowVisible(app.Control(CopyToHostButton)));
  EXPECT_FALSE(IsWindowVisible(app.Control(NewTabInHostButton)));
  ASSERT_TRUE(app.Close());
  EXPECT_EQ(app.ExitCode(), 0u);
  std::string ini = folder.ReadSettings();
  EXPECT_EQ(ini.rfind("; Quillbox\r\n[Options]\r\nEnableSyntaxColoring = 1\r\n", 0), 0u) << ini;
  EXPECT_NE(ini.find("ArchiveDefaultPath = " + StandInInstallation() + "\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Favorites]\r\nFavCount = 0\r\n"), std::string::npos) << ini;
}
