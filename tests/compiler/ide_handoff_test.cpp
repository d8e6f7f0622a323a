// Handing a template to the PureBasic IDE: where the copy goes, that a copy the user changed is
// kept, and what the stand-in IDE is started with.
#include <gtest/gtest.h>

#include <windows.h>

#include "archive/folder_template_source.h"
#include "compiler/ide_handoff.h"
#include "platform/status_bar.h"
#include "platform/files.h"
#include "platform/platform_state.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/scoped_environment.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

// Covers the hand-over of a template to the IDE from its parts to the whole: how copies and their
// folder are named, how a file is written without losing edits, then the full way from an archive
// or folder to a started process. The later tests point Env.TempFolder at a folder of their own
// before they call HandTemplateToIde, because the copy's place is derived from it. An archive's
// template lands below Quillbox and the archive's name in that folder, while a folder's template
// is answered with its own path.
TEST(IdeHandoff, NamesOfCopies) {
  EXPECT_EQ(NumberedFileName("Example.pb", 2), "Example (2).pb");
  EXPECT_EQ(NumberedFileName("a.b.pbi", 10), "a.b (10).pbi");
  EXPECT_EQ(NumberedFileName("NoExtension", 3), "NoExtension (3)");
  EXPECT_EQ(NumberedFileName(".pb", 2), ".pb (2)");
  EXPECT_EQ(HandoffFolder("C:\\T\\", "D:\\Zips\\My Templates.zip"), "C:\\T\\Quillbox\\My Templates\\");
  EXPECT_EQ(HandoffFolder("C:\\T\\", "D:\\Zips\\plain"), "C:\\T\\Quillbox\\plain\\");
}

// A name is taken when it is free or already holds exactly the bytes to be written; otherwise the
// next number is tried. Here "one" goes to Example.pb, to Example (2).pb once the first is edited,
// and to Example (3).pb once both are.
TEST(IdeHandoff, ACopyTheUserChangedIsNeverOverwritten) {
  TestFolder folder;
  const std::string path = folder / "Sub\\Example.pb";
  EXPECT_EQ(WriteKeepingChangedFiles(path, "one"), path);  // a new file, its folder made
  EXPECT_EQ(ReadFileBytes(path), "one");
  EXPECT_EQ(WriteKeepingChangedFiles(path, "one"), path);  // unchanged: the same copy again
  WriteFileBytes(path, "one, edited in the IDE");
  const std::string second = folder / "Sub\\Example (2).pb";
  EXPECT_EQ(WriteKeepingChangedFiles(path, "one"), second);
  EXPECT_EQ(ReadFileBytes(path), "one, edited in the IDE");
  EXPECT_EQ(WriteKeepingChangedFiles(path, "one"), second);  // the numbered copy is found again
  WriteFileBytes(second, "edited too");
  EXPECT_EQ(WriteKeepingChangedFiles(path, "one"), folder / "Sub\\Example (3).pb");
  EXPECT_EQ(ReadFileBytes(second), "edited too");
}


// The template reaches the IDE as one argument, its own file name, whatever its name holds.
TEST(IdeHandoff, TheIdeGetsTheCopyUnderItsOwnName) {
  TestFolder temp, archives;
  Env.TempFolder = temp.Path();
  Env.PureBasicFolder = StandInInstallation();
  ASSERT_FALSE(IdePath().empty());
  const std::string log = temp / "ide.log";
  // The started process inherits the environment, so the variable must be set before StartIdeWith
  // and stay set until the log has been written.
  ScopedEnvironment logVariable("QB_IDE_LOG", log);
  const std::string odd = "Gadgets/R&D 100% ^x \xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE.pb";  // Окно
  zipfix::Entry entry = zipfix::Deflated(odd, "; odd\r\nOpenWindow(0, 0, 0, 100, 100, \"\")\r\n");
  // Bit 11 of a ZIP entry's flags marks its name as UTF-8. Without it the Cyrillic bytes could be
  // read in a code page and the copy would get another name.
  entry.flags = 1 << 11;
  zipfix::Write(archives / "Set.zip", {zipfix::Stored("Other.pb", "; other\r\n"), entry});

  std::string copy = HandTemplateToIde(StatusBarControl(nullptr), archives / "Set.zip", EntryRef(odd));
  ASSERT_EQ(copy, temp.Path() + "Quillbox\\Set\\Gadgets\\R&D 100% ^x \xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE.pb");
  EXPECT_EQ(ReadFileBytes(copy), entry.data);
  ASSERT_TRUE(StartIdeWith(IdePath(), copy));
  // Another process writes the log, so the test polls for its first bytes instead of reading at
  // once.
  ASSERT_TRUE(e2e::WaitFor([&] { return !ReadFileBytes(log).empty(); }));
  // One start and one argument prove that blanks, '&', '%' and '^' did not split or change the
  // path. The size, 42 bytes here, shows that the process could open the file by that name.
  EXPECT_EQ(ReadFileBytes(log), "start 1\narg 1 " + copy + "\nfile 1 " + std::to_string(entry.data.size()) + "\n");
}

// "aux" is a device name to Windows even with an extension, so such an entry cannot become an
// ordinary file.
TEST(IdeHandoff, NamesThatWouldLeaveTheFolderAreRefused) {
  TestFolder temp, archives;
  Env.TempFolder = temp.Path();
  zipfix::Write(archives / "Bad.zip", {zipfix::Stored("../escape.pb", "; x\r\n"), zipfix::Stored("aux.pb", "; x\r\n")});
  for (const char* name : {"../escape.pb", "aux.pb"}) EXPECT_EQ(HandTemplateToIde(StatusBarControl(nullptr), archives / "Bad.zip", EntryRef(name)), "") << name;
  EXPECT_FALSE(PathExists(temp.Path() + "escape.pb"));
  EXPECT_FALSE(PathExists(temp.Path() + "Quillbox"));
}

// A folder's template goes to the IDE as itself: nothing is copied, nothing made in TEMP.
TEST(IdeHandoff, AFoldersTemplateIsHandedOverItself) {
  TestFolder temp, templates("Vorlagen 100%");
  Env.TempFolder = temp.Path();
  CreateFolders(templates / "Lib\\");
  WriteFileBytes(templates / "Lib\\Draw.pbi", "; draw\r\n");
  WriteFileBytes(templates / "Main.pb", "XIncludeFile \"Lib/Draw.pbi\"\r\n");
  const FolderTemplateSource source(templates.Path());
  EXPECT_EQ(HandTemplateToIde(StatusBarControl(nullptr), source, EntryRef("Main.pb")), templates / "Main.pb");
  EXPECT_EQ(HandTemplateToIde(StatusBarControl(nullptr), source, EntryRef("Lib/Draw.pbi")), templates / "Lib\\Draw.pbi");
  // A missing file, a path that climbs out and a folder in place of a file are all refused.
  for (const char* name : {"Gone.pb", "..\\Main.pb", "Lib"}) EXPECT_EQ(HandTemplateToIde(StatusBarControl(nullptr), source, EntryRef(name)), "") << name;
  EXPECT_FALSE(PathExists(temp.Path() + "Quillbox"));
}
