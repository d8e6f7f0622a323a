// Start-up: where the installation and the libraries are found, and the failure path.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/platform_state.h"
#include "settings/settings.h"
#include "shell/environment.h"
#include "shell/startup.h"
#include "support/build_paths.h"
#include "support/scoped_registry_value.h"
#include "support/system_locales.h"
#include "support/test_folder.h"

namespace {

const char* const ApplicationsKey = "Applications\\PureBasic.exe\\shell\\open\\command";

// No installation anywhere in the registry for the test's length.
struct NoInstallation {
  ScopedRegistryValue classes{HKEY_CLASSES_ROOT, ApplicationsKey, nullptr};
  ScopedRegistryValue user{HKEY_CURRENT_USER, PureBasicCommandKey, nullptr};
};

struct RecordedBoxes {
  std::vector<std::pair<std::string, std::string>> boxes;
  RecordedBoxes() {
    SetMessageBoxHook([this](const std::string& caption, const std::string& text, UINT flags) {
      EXPECT_EQ(flags & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
      boxes.emplace_back(caption, text);
    });
  }
  ~RecordedBoxes() { SetMessageBoxHook(nullptr); }
};

std::string DllBytes(const std::string& name) { return ReadFileBytes(BinFolder() + name); }

}  // namespace

TEST(FindPureBasicFolder, RegistryPlaces) {
  NoInstallation none;
  EXPECT_EQ(FindPureBasicFolder(), "");
  {
    ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, "\"C:\\User PB\\PureBasic.exe\" \"%1\"");
    EXPECT_EQ(FindPureBasicFolder(), "C:\\User PB\\");
    // The per-application key comes first.
    ScopedRegistryValue classes(HKEY_CLASSES_ROOT, ApplicationsKey, "C:\\App PB\\PureBasic.exe");
    EXPECT_EQ(FindPureBasicFolder(), "C:\\App PB\\");
  }
  // A value that does not fit the 522-byte buffer counts as not found.
  std::string longValue = "C:\\" + std::string(600, 'x') + "\\PureBasic.exe";
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, longValue.c_str());
  EXPECT_EQ(FindPureBasicFolder(), "");
}

// The installer writes the command in the ANSI code page; Quillbox takes it into UTF-8 before it
// looks for the folder (code page 1252 here).
TEST(FindPureBasicFolder, AnsiCommandGivesAUtf8Folder) {
  NoInstallation none;
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, "\"C:\\Logiciels \xE9tendus\\PureBasic.exe\" \"%1\"");
  EXPECT_EQ(FindPureBasicFolder(), "C:\\Logiciels \xC3\xA9tendus\\");
}

// A folder named in scripts that no one ANSI code page holds (Программы 中文), written by a
// Unicode installer or by the user, is found on any system.
TEST(FindPureBasicFolder, UnicodeCommandOutsideTheAnsiCodePage) {
  NoInstallation none;
  const std::string folder = "C:\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B \xE4\xB8\xAD\xE6\x96\x87\\";
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, OpenCommandFor(folder).c_str(), true);
  EXPECT_EQ(FindPureBasicFolder(), folder);
}

TEST(FindPureBasicFolder, AnsiCommandOnARussianSystem) {
  SKIP_UNLESS_RUSSIAN_SYSTEM();
  NoInstallation none;
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, "C:\\\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB\\PureBasic.exe");
  EXPECT_EQ(FindPureBasicFolder(), "C:\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B\\");  // Программы
}

// In a double-byte code page a character's second byte can be 0x5C, the backslash: 乗 is 81 5C.
TEST(FindPureBasicFolder, AnsiCommandOnAChineseSystem) {
  SKIP_UNLESS_CHINESE_SYSTEM();
  NoInstallation none;
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, "C:\\PB\x81\x5C\\PureBasic.exe");
  EXPECT_EQ(FindPureBasicFolder(), "C:\\PB\xE4\xB9\x97\\");
}

TEST(DeriveEnvironment, LibrariesBesideTheProgramComeFirst) {
  TestFolder program;
  WriteFileBytes(program / "Scintilla.dll", "");  // empty: passed over
  WriteFileBytes(program / "SyntaxHilighting.dll", DllBytes("SyntaxHilighting.dll"));
  ScopedRegistryValue user(HKEY_CURRENT_USER, PureBasicCommandKey, OpenCommandFor(StandInInstallation()).c_str());
  ScopedRegistryValue classes(HKEY_CLASSES_ROOT, ApplicationsKey, nullptr);

  DeriveEnvironment(program.Path());
  EXPECT_EQ(Env.PureBasicFolder, StandInInstallation());
  EXPECT_EQ(Env.CompilerPath, StandInInstallation() + "Compilers\\PBCompiler.exe");
  EXPECT_EQ(Env.ScintillaPath, StandInInstallation() + "Compilers\\Scintilla.dll");
  EXPECT_EQ(Env.HighlighterPath, program / "SyntaxHilighting.dll");
  EXPECT_TRUE(Env.LibrariesReady);
  EXPECT_EQ(Settings.ArchiveDefaultPath, StandInInstallation());
  EXPECT_EQ(Settings.EnableSyntaxColoring, 1);
  EXPECT_EQ(Settings.LastWindowW, 682);
  EXPECT_EQ(Settings.LastWindowX, -65535);
  EXPECT_EQ(Env.PrefsFolder.substr(Env.PrefsFolder.size() - 11), "\\Purebasic\\");
  EXPECT_EQ(Env.TempFolder.back(), '\\');
}

TEST(DeriveEnvironment, NoInstallationButLibrariesBesideTheProgram) {
  NoInstallation none;
  TestFolder program;
  WriteFileBytes(program / "Scintilla.dll", DllBytes("Scintilla.dll"));
  WriteFileBytes(program / "SyntaxHilighting.dll", DllBytes("SyntaxHilighting.dll"));
  DeriveEnvironment(program.Path());
  EXPECT_EQ(Env.PureBasicFolder, "");
  EXPECT_EQ(Env.CompilerPath, "Compilers\\PBCompiler.exe");
  EXPECT_TRUE(Env.LibrariesReady);
}

// The failure path: the right message, then "Initialization failed !", and the settings file untouched.
TEST(StartUp, MissingLibrariesEndWithoutTouchingTheSettings) {
  NoInstallation none;
  struct Case {
    bool scintilla, highlighter;
    const char* message;
  } cases[] = {
      {false, true, "Could not find or initialize Scintilla.dll"},
      {false, false, "Could not find or initialize SyntaxHighlighting.dll"},
      {true, false, "Could not find or initialize SyntaxHighlighting.dll"},
  };
  for (const Case& c : cases) {
    TestFolder program;
    if (c.scintilla) WriteFileBytes(program / "Scintilla.dll", DllBytes("Scintilla.dll"));
    if (c.highlighter) WriteFileBytes(program / "SyntaxHilighting.dll", DllBytes("SyntaxHilighting.dll"));
    const std::string ini = "; hand-written\r\n[Options]\r\nLastArchive = keep me\r\n";
    WriteFileBytes(program / "Quillbox.ini", ini);

    RecordedBoxes recorded;
    EXPECT_EQ(RunQuillboxFrom(program.Path(), ""), 0);
    std::vector<std::pair<std::string, std::string>> expected = {{"FATAL ERROR", c.message},
                                                                 {"FATAL ERROR", "Initialization failed !"}};
    EXPECT_EQ(recorded.boxes, expected) << c.message;
    EXPECT_EQ(ReadFileBytes(program / "Quillbox.ini"), ini);
  }
}
