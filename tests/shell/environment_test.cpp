// Start-up's environment rules: the installation folder from an open command, and
// the plug-in command line.
#include <gtest/gtest.h>

#include <climits>

#include "platform/text.h"
#include "shell/environment.h"

TEST(FolderFromOpenCommand, CommandStrings) {
  struct Case {
    const char* command;
    const char* folder;
  } cases[] = {
      {"\"C:\\Program Files\\PureBasic\\PureBasic.exe\" \"%1\"", "C:\\Program Files\\PureBasic\\"},
      {"C:\\PB\\PureBasic.exe", "C:\\PB\\"},                     // no %1: the whole string
      {"\"D:/Tools/PB/PureBasic.exe\" %1", "D:/Tools/PB/"},      // forward slashes count too
      {"\"C:\\PB\\PureBasic.exe\" \"%1\" \"C:\\Other\\x\"", "C:\\PB\\"},  // cut at the %1
      {"PureBasic.exe \"%1\"", ""},                               // no separator at all
      {"\"C:\\A|B\\PureBasic.exe\"", "C:\\"},                     // the scan ends at '|'
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderFromOpenCommand(c.command), c.folder) << c.command;
}

TEST(CommandLine, Parameters) {
  EXPECT_EQ(SplitParameters("Ozmire 1234 x"), (std::vector<std::string>{"Ozmire", "1234", "x"}));
  EXPECT_EQ(SplitParameters("  \"a b\"  c "), (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(SplitParameters("\"open"), (std::vector<std::string>{"open"}));
  EXPECT_TRUE(SplitParameters("").empty());
}

TEST(CommandLine, PluginMode) {
  EXPECT_EQ(HostWindowFromArguments("Ozmire 1234 x"), 1234u);
  EXPECT_EQ(HostWindowFromArguments("Ozmire 1234"), 1234u);
  EXPECT_EQ(HostWindowFromArguments("\"Ozmire\" \" 66\""), 66u);
  EXPECT_EQ(HostWindowFromArguments("ozmire 1234"), 0u);  // letter case counts
  EXPECT_EQ(HostWindowFromArguments("OZMIRE 1234"), 0u);
  EXPECT_EQ(HostWindowFromArguments("Ozmire abc"), 0u);   // not a number: normal mode
  EXPECT_EQ(HostWindowFromArguments("Ozmire"), 0u);
  EXPECT_EQ(HostWindowFromArguments(""), 0u);
}

TEST(CommandLine, ArchiveNamed) {
  struct Case {
    const char* arguments;
    const char* archive;
  } const cases[] = {
      {"C:\\T\\a.zip", "C:\\T\\a.zip"},
      {"\"C:\\My Templates\\a b.zip\"", "C:\\My Templates\\a b.zip"},
      {"  C:\\My Templates\\a b.zip  ", "C:\\My Templates\\a b.zip"},  // unquoted: the rest of the line
      {"\"a.zip\" ignored", "a.zip"},
      {"\"unclosed.zip", "unclosed.zip"},
      {"..\\\xD0\x9C\xD0\xB8\xD1\x80.zip", "..\\\xD0\x9C\xD0\xB8\xD1\x80.zip"},  // relative, Cyrillic
      {"Ozmire 1234", ""},
      {"Ozmire 1234 \"C:\\a b.zip\"", "C:\\a b.zip"},
      {"Ozmire 1234 C:\\a b.zip", "C:\\a b.zip"},
      {"Ozmire abc d.zip", "d.zip"},  // a bad handle is normal mode, and its two words are still the plug-in form's
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveFromArguments(c.arguments), c.archive) << c.arguments;
}

TEST(CommandLine, ArgumentsAfterTheProgram) {
  EXPECT_EQ(ArgumentsAfterProgram("\"C:\\Program Files\\Quillbox\\Quillbox.exe\" \"x y.zip\""), "\"x y.zip\"");
  EXPECT_EQ(ArgumentsAfterProgram("Quillbox.exe   Ozmire 5"), "Ozmire 5");
  EXPECT_EQ(ArgumentsAfterProgram("\"C:\\Q\\Quillbox.exe\""), "");
  EXPECT_EQ(ArgumentsAfterProgram(""), "");
}

TEST(CommandLine, DecimalReading) {
  EXPECT_EQ(ReadDecimal(" \t+42x"), 42);
  EXPECT_EQ(ReadDecimal("-7"), -7);
  EXPECT_EQ(ReadDecimal("x1"), 0);
  EXPECT_EQ(ReadDecimal("- 1"), 0);
  // The ends of the range and beyond, as garbled settings and prefs files hold them
  EXPECT_EQ(ReadDecimal("-2147483648"), LONG_MIN);
  EXPECT_EQ(ReadDecimal("2147483647"), LONG_MAX);
  EXPECT_EQ(static_cast<unsigned long>(ReadDecimal("4294967295")), 0xFFFFFFFFul);
  EXPECT_EQ(ReadDecimal("-4294967296"), 0);
}
