// Quillbox.exe started for real: the failure boxes a user sees, a normal run that leaves its
// settings file behind, and the archive named on its command line.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/scoped_registry_value.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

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

// "Open with" Quillbox and a drop on Quillbox.exe: the archive on the command line is the one
// opened, whatever the last one was, named in any script, with blanks, quoted or not, relative
// to the current folder (the program's own here), and the plug-in form may carry one too.
TEST(StartUpEndToEnd, OpensTheArchiveNamedOnTheCommandLine) {
  e2e::RegisterStandInInstallation();
  e2e::ProgramFolder folder(false, "Start \xD0\x9F\xD1\x83\xD1\x81\xD0\xBA");  // Пуск
  const std::string last = folder.Path() + "last.zip";
  zipfix::Write(last, {zipfix::Stored("Last.pb", "; last\r\n")});
  struct Case {
    std::string file;       // below the program folder
    std::string arguments;  // what names it
  } const cases[] = {
      {"My Templates\\a b.zip", "\"" + folder.Path() + "My Templates\\a b.zip\""},
      {"My Templates\\a b.zip", folder.Path() + "My Templates\\a b.zip"},  // unquoted, blanks and all
      {"\xD0\x9C\xD0\xB8\xD1\x80.zip", "\xD0\x9C\xD0\xB8\xD1\x80.zip"},                // Мир.zip, relative
      {"\xE4\xB8\xAD\xE6\x96\x87\\t.zip", "\"\xE4\xB8\xAD\xE6\x96\x87\\t.zip\""},  // 中文\t.zip, relative
      {"plug.zip", "Ozmire 0 plug.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    CreateFolders(folder.Path() + c.file.substr(0, c.file.find_last_of('\\') + 1));
    zipfix::Write(folder.Path() + c.file, {zipfix::Stored("Named.pb", "; named\r\n")});
    folder.WriteSettings(e2e::ReopenArchiveSettings(last));
    e2e::QuillboxProcess app;
    ASSERT_TRUE(app.Start(folder, c.arguments));
    HWND path = app.Control(ArchivePathField);
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(path) == folder.Path() + c.file; })) << e2e::WindowText(path);
    std::vector<e2e::TreeItem> items = app.TreeItems(app.Control(ArchiveTree));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Named.pb");
    ASSERT_TRUE(app.Close());
    // The archive opened is the one to reopen next time.
    EXPECT_NE(folder.ReadSettings().find("LastArchive = " + folder.Path() + c.file + "\r\n"), std::string::npos);
  }
}
