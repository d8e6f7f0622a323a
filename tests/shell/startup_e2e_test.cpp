// Quillbox.exe started for real: the failure boxes a user sees, a normal run that leaves its
// settings file behind, and the archive named on its command line.
#include <gtest/gtest.h>

#include "platform/code_pages.h"
#include "shell/main_window_controls.h"
#include "platform/files.h"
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

// A folder of templates named on the command line opens as an archive does, is the one to reopen
// next time, and shows what is added to it while Quillbox runs.
TEST(StartUpEndToEnd, OpensAFolderNamedOnTheCommandLineAndKeepsItCurrent) {
  e2e::RegisterStandInInstallation();
  e2e::ProgramFolder folder;
  const std::string last = folder.Path() + "last.zip";
  zipfix::Write(last, {zipfix::Stored("Last.pb", "; last\r\n")});
  const std::string templates = folder.Path() + "My Templates \xD0\x9C\xD0\xB8\xD1\x80";  // Мир
  CreateFolders(templates + "\\");
  WriteFileBytes(templates + "\\Named.pb", "; named\r\n");
  struct Case {
    std::string arguments;
    std::string shown;  // in the path field
  } const cases[] = {
      {"\"" + templates + "\"", templates},
      {"\"" + templates + "\\\"", templates + "\\"},
      {"My Templates \xD0\x9C\xD0\xB8\xD1\x80", templates},  // relative, unquoted, blanks and all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    DeleteFileW(Wide(templates + "\\Added.pb").c_str());
    folder.WriteSettings(e2e::ReopenArchiveSettings(last));
    e2e::QuillboxProcess app;
    ASSERT_TRUE(app.Start(folder, c.arguments));
    HWND path = app.Control(ArchivePathField), tree = app.Control(ArchiveTree);
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(path) == c.shown; })) << e2e::WindowText(path);
    ASSERT_EQ(app.TreeItems(tree).size(), 1u);
    EXPECT_EQ(app.TreeItems(tree)[0].text, "Named.pb");
    WriteFileBytes(templates + "\\Added.pb", "; added\r\n");
    EXPECT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 2; }));
    ASSERT_TRUE(app.Close());
    EXPECT_NE(folder.ReadSettings().find("LastArchive = " + c.shown + "\r\n"), std::string::npos);
  }
  // Reloading the last archive (the settings as the last run left them) reopens the folder.
  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(folder));
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.Control(ArchivePathField)) == templates; }));
  EXPECT_EQ(app.TreeItems(app.Control(ArchiveTree)).size(), 2u);
  ASSERT_TRUE(app.Close());
}

// A file on the command line that is no archive: the last archive is opened all the same, and
// the status bar says what became of the named one.
TEST(StartUpEndToEnd, ANamedFileThatIsNoArchiveLeavesTheLastOneOpen) {
  e2e::RegisterStandInInstallation();
  e2e::ProgramFolder folder;
  const std::string last = folder.Path() + "last.zip";
  zipfix::Write(last, {zipfix::Stored("Last.pb", "; last\r\n")});
  WriteFileBytes(folder.Path() + "notes.zip", "plain text, no archive");
  struct Case {
    std::string arguments;
    std::string says;  // in the status bar
  } const cases[] = {
      {"notes.zip", "is not a zip archive"},
      {"\"" + folder.Path() + "missing.zip\"", "missing.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    folder.WriteSettings(e2e::ReopenArchiveSettings(last));
    e2e::QuillboxProcess app;
    ASSERT_TRUE(app.Start(folder, c.arguments));
    HWND path = app.Control(ArchivePathField);
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(path) == last; })) << e2e::WindowText(path);
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.StatusBar()).find(c.says) != std::string::npos; }))
        << e2e::WindowText(app.StatusBar());
    ASSERT_TRUE(app.Close());
    EXPECT_NE(folder.ReadSettings().find("LastArchive = " + last + "\r\n"), std::string::npos);
  }
}

namespace {

// The user's own settings file, where Quillbox keeps its settings when its program folder cannot
// be written; removed before and after each test that uses it.
class UserSettingsFile {
 public:
  UserSettingsFile() : path_(GetSpecialFolder(CsidlAppData) + "\\Quillbox\\Quillbox.ini") { Remove(); }
  ~UserSettingsFile() { Remove(); }
  const std::string& Path() const { return path_; }
  void Write(const std::string& bytes) const {
    CreateFolders(path_.substr(0, path_.find_last_of('\\') + 1));
    WriteFileBytes(path_, bytes);
  }
  std::string Read() const { return ReadFileBytes(path_); }

 private:
  void Remove() const {
    DeleteFileAt(path_);
    RemoveDirectoryW(Wide(path_.substr(0, path_.find_last_of('\\'))).c_str());
  }
  std::string path_;
};

std::string TreeText(const e2e::QuillboxProcess& app) {
  std::string text;
  for (const e2e::TreeItem& item : app.TreeItems(app.Control(ArchiveTree))) text += item.text + ";";
  return text;
}

}  // namespace

// Installed where it cannot write (under Program Files): the settings live in the user's
// application data, are read from there at the next start and written back at close; nothing is
// written beside the program.
TEST(StartUpEndToEnd, ProgramFolderThatCannotBeWrittenKeepsTheSettingsInTheUsersFolder) {
  const char* folderVariable = getenv("QB_READONLY_PROGRAM_FOLDER");
  ASSERT_NE(folderVariable, nullptr) << "run by CTest, which makes the folder";
  const std::string folder = WindowsPathOf(folderVariable) + "\\";
  if (FileExists(folder + "writable")) GTEST_SKIP() << "this file system cannot make a folder unwritable";
  ASSERT_FALSE(CanCreateFilesIn(folder));
  e2e::RegisterStandInInstallation();
  UserSettingsFile user;
  TestFolder archives;
  zipfix::Write(archives / "Mine.zip", {zipfix::Stored("Mine.pb", "; mine\r\n")});
  user.Write(e2e::ReopenArchiveSettings(archives / "Mine.zip") + "[Window]\r\nLastWindowX = 40\r\n");

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    e2e::QuillboxProcess app;
    ASSERT_TRUE(app.Launch(folder + "Quillbox.exe"));
    ASSERT_NE(app.WaitForMainWindow(), nullptr);
    EXPECT_TRUE(e2e::WaitFor([&] { return TreeText(app) == "Mine.pb;"; })) << TreeText(app);
    ASSERT_TRUE(app.Close());
    std::string saved = user.Read();
    EXPECT_EQ(saved.rfind("; Quillbox\r\n", 0), 0u) << saved;  // written by Quillbox, not the test
    EXPECT_NE(saved.find("LastArchive = " + (archives / "Mine.zip") + "\r\n"), std::string::npos) << saved;
    EXPECT_FALSE(PathExists(folder + "Quillbox.ini"));
  }
}

// A portable install keeps its settings beside the program even when the user's folder holds a
// settings file too: one file per install, never two taking turns.
TEST(StartUpEndToEnd, WritableProgramFolderKeepsItsOwnSettingsFile) {
  e2e::RegisterStandInInstallation();
  UserSettingsFile user;
  TestFolder archives;
  zipfix::Write(archives / "Beside.zip", {zipfix::Stored("Beside.pb", "; beside\r\n")});
  zipfix::Write(archives / "User.zip", {zipfix::Stored("User.pb", "; user\r\n")});
  user.Write(e2e::ReopenArchiveSettings(archives / "User.zip"));
  const std::string userBytes = user.Read();
  e2e::ProgramFolder folder;
  folder.WriteSettings(e2e::ReopenArchiveSettings(archives / "Beside.zip"));
  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(folder));
  EXPECT_TRUE(e2e::WaitFor([&] { return TreeText(app) == "Beside.pb;"; })) << TreeText(app);
  ASSERT_TRUE(app.Close());
  EXPECT_EQ(folder.ReadSettings().rfind("; Quillbox\r\n", 0), 0u);
  EXPECT_EQ(user.Read(), userBytes);
}
