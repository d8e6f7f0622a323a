// The version text cut from the compiler's first line, and the folders it selects.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "compiler/compiler_version.h"
#include "platform/files.h"
#include "platform/platform_state.h"
#include "platform/code_pages.h"
#include "support/build_paths.h"
#include "support/scoped_environment.h"
#include "support/test_folder.h"

TEST(VersionText, CutFromOneRead) {
  struct Case {
    std::string output;
    const char* version;
  } cases[] = {
      {"PureBasic v4.10 (Windows - x86)\r\n", "4.10"},
      {"PureBasic v4.02 (Windows - x86)", "4.02"},
      {"PureBasic v4.00 (Windows - x86)\r\nmore", "4.00"},
      {"purebasic v4.30 (windows - x86)", "4.30"},         // upper-cased first
      {"PureBasic 6.00 LTS (Windows - x64)", "PUREBASIC 6.00 LTS (WINDOWS - X64)"},  // no 'V': whole line
      {"Version 4", ""},                                   // 'V' without '(' after it
      {"v4(", ""},                                         // the count falls below 1
      {"V4.10(", "4.1"},                                   // the byte before '(' is dropped
      {"V 4.20 - X86 (", "4.20"},                          // removals, then trimmed spaces
      {std::string("x v5.0 (\0garbage", 16), "5.0"},       // a NUL ends the text
      {"\r\nPureBasic v4.10 (Windows - x86)", ""},         // only the first line counts
      {"", ""},
      {"caf\xe9", "CAF\xc9"},                              // 0xE0-0xFF are upper-cased too
  };
  for (const Case& c : cases) EXPECT_EQ(VersionTextFromOutput(c.output), c.version) << c.output;
}

TEST(VersionText, FirstLineIsCompleteAtItsCrOrANul) {
  for (const char* incomplete : {"", "PureBasic v4.10 (Windows", "PureBasic v4.10 (Windows - x86)\n"})
    EXPECT_FALSE(FirstLineComplete(incomplete)) << incomplete;
  EXPECT_TRUE(FirstLineComplete("PureBasic v4.10 (Windows - x86)\r"));
  EXPECT_TRUE(FirstLineComplete(std::string("v4.10 (\0", 8)));
}

TEST(VersionText, ComparedWith402ByBytes) {
  for (const char* newer : {"4.1", "4.10", "4.020", "4.03", "5", "PUREBASIC 6.00", "\xff"})
    EXPECT_TRUE(IsNewerThan402(newer)) << newer;
  for (const char* older : {"4.02", "4.00", "10.0", "4.0", "", "3.94"})
    EXPECT_FALSE(IsNewerThan402(older)) << older;
}

class VersionCheck : public ::testing::Test {
 protected:
  void SetUp() override { Env.PureBasicFolder = StandInInstallation(); }
  void ExpectOldBranch(const std::string& compiler) {
    EXPECT_EQ(Env.PrefsFolder, Env.PureBasicFolder);
    EXPECT_EQ(Env.TempFolder, compiler.substr(0, compiler.find_last_of("\\/") + 1));
  }
  std::string compiler = StandInInstallation() + "Compilers\\PBCompiler.exe";
};

TEST_F(VersionCheck, NewerCompilerUsesTheUserFolders) {
  ScopedEnvironment line("PBCOMPILER_VERSION_LINE", "PureBasic v4.10 (Windows - x86)");
  EXPECT_EQ(CheckCompilerVersion(compiler), "4.10");
  EXPECT_EQ(Env.PrefsFolder, GetSpecialFolder(0x1A) + "\\Purebasic\\");
  EXPECT_EQ(Env.TempFolder, SystemTempFolder());
}

TEST_F(VersionCheck, Version402UsesTheInstallationFolders) {
  ScopedEnvironment line("PBCOMPILER_VERSION_LINE", "PureBasic v4.02 (Windows - x86)");
  EXPECT_EQ(CheckCompilerVersion(compiler), "4.02");
  ExpectOldBranch(compiler);
}

TEST_F(VersionCheck, LineWithoutVIsComparedWhole) {
  ScopedEnvironment line("PBCOMPILER_VERSION_LINE", "PureBasic 6.10 LTS (Windows - x86)");
  EXPECT_EQ(CheckCompilerVersion(compiler), "PUREBASIC 6.10 LTS (WINDOWS - X86)");
  EXPECT_EQ(Env.TempFolder, SystemTempFolder());
}

// Run without quotes, a path with a blank would start whatever program is named like the path
// up to that blank: here a decoy beside the installation folder, which prints nothing.
TEST_F(VersionCheck, CompilerInAFolderWithBlanksOrAccentsIsRunItself) {
  ScopedEnvironment line("PBCOMPILER_VERSION_LINE", "PureBasic v4.10 (Windows - x86)");
  struct Case {
    const char* folder;
    const char* decoy;
  } cases[] = {{"Program Files\\PureBasic\\", "Program.exe"}, {"Logiciels \xC3\xA9tendus\\PureBasic\\", "Logiciels.exe"}};
  for (const Case& c : cases) {
    TestFolder root;
    const std::string compiler = CopyStandInInstallation(root / c.folder) + "Compilers\\PBCompiler.exe";
    CopyFileW(Wide(StandInInstallation() + "Compilers\\PBRunner.exe").c_str(), Wide(root / c.decoy).c_str(), FALSE);
    EXPECT_EQ(CheckCompilerVersion(compiler), "4.10") << c.folder;
  }
}

TEST_F(VersionCheck, MissingCompilerGivesAnEmptyVersion) {
  Env.PureBasicFolder = "";
  EXPECT_EQ(CheckCompilerVersion("Compilers\\PBCompiler.exe"), "");
  EXPECT_EQ(Env.PrefsFolder, "");
  EXPECT_EQ(Env.TempFolder, "Compilers\\");
}

// The version comes from the first line of all the output, however it arrives; a line read
// counts even when the output stays open past the time-out, and only a compiler that has
// written nothing by then counts as unknown.
TEST_F(VersionCheck, FirstLineOfTheOutputHoweverItComes) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    const char* version;
  } cases[] = {
      {"in pieces", {{"PBCOMPILER_VERSION_PIECES", "4"}, {"PBCOMPILER_VERSION_PAUSE_MS", "300"}}, "4.10"},
      {"more lines in later reads",
       {{"PBCOMPILER_VERSION_PIECES", "2"}, {"PBCOMPILER_VERSION_PAUSE_MS", "300"},
        {"PBCOMPILER_EXTRA_OUTPUT", "PureBasic v9.99 (Windows - x86)"}},
       "4.10"},
      {"the compiler stays running", {{"PBCOMPILER_VERSION_DELAY_MS", "8000"}}, "4.10"},
      {"a child keeps the output open", {{"PBCOMPILER_VERSION_HOLD_MS", "8000"}}, "4.10"},
      {"nothing within the time-out", {{"PBCOMPILER_VERSION_PAUSE_MS", "600000"}}, ""},
  };
  ScopedEnvironment line("PBCOMPILER_VERSION_LINE", "PureBasic v4.10 (Windows - x86)");
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<ScopedEnvironment>> set;
    for (const auto& [name, value] : c.environment) set.push_back(std::make_unique<ScopedEnvironment>(name, value));
    EXPECT_EQ(CheckCompilerVersion(compiler), c.version) << c.name;
    if (*c.version) {
      EXPECT_EQ(Env.TempFolder, SystemTempFolder()) << c.name;
    } else {
      ExpectOldBranch(compiler);
    }
  }
}
