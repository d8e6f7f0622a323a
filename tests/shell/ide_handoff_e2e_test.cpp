// Ctrl+E in the running program: the shown template reaches the stand-in PureBasic IDE as one
// argument, its own name, with its include files beside it; a copy the user changed there is
// kept, and the next hand-off gets a numbered name.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "shell/main_window_controls.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/scoped_environment.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// The "arg 1 <path>" lines of the stand-in IDE's log, one per start.
std::vector<std::string> IdeArguments(const std::string& log) {
  std::vector<std::string> paths;
  const std::string text = ReadFileBytes(log), prefix = "arg 1 ";
  for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
    paths.push_back(text.substr(at + prefix.size(), text.find('\n', at) - at - prefix.size()));
  return paths;
}

}  // namespace

TEST(IdeHandoffEndToEnd, CtrlEOpensTheShownTemplateInTheIde) {
  e2e::RegisterStandInInstallation();
  TestFolder logs;
  const std::string log = logs / "ide.log";
  ScopedEnvironment logVariable("QB_IDE_LOG", log);
  // Blanks, '&', '%', '^' and Cyrillic: no command interpreter may stand between Quillbox and the IDE.
  const std::string name = "R&D 100% ^x \xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE.pb";  // Окно
  const std::string source = "XIncludeFile \"Lib/Helper.pbi\"\r\nHelper()\r\n";
  zipfix::Entry entry = zipfix::Deflated("Gadgets/" + name, source);
  entry.flags = 1 << 11;
  e2e::ProgramFolder folder;
  const std::string archive = folder.Path() + "Handoff Set.zip";
  zipfix::Write(archive, {entry, zipfix::Stored("Gadgets/Lib/Helper.pbi", "Procedure Helper()\r\nEndProcedure\r\n")});
  folder.WriteSettings(e2e::ReopenArchiveSettings(archive));

  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(folder));
  HWND tree = app.Control(ArchiveTree), view = app.Control(CodeView);
  ASSERT_TRUE(IsWindowEnabled(app.Control(OpenInIdeButton)));
  ASSERT_TRUE(e2e::WaitFor([&] { return app.TreeItems(tree).size() == 4; }));
  std::vector<e2e::TreeItem> items = app.TreeItems(tree);
  for (const e2e::TreeItem& item : items)
    if (item.text == name) e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item.handle));
  ASSERT_TRUE(e2e::WaitFor([&] { return app.CodeViewText(view) == source; }));

  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  e2e::PressKeyWith(VK_CONTROL, 'E');
  ASSERT_TRUE(e2e::WaitFor([&] { return IdeArguments(log).size() == 1; })) << ReadFileBytes(log);
  const std::string first = IdeArguments(log)[0];
  EXPECT_EQ(first.substr(first.size() - ("Handoff Set\\Gadgets\\" + name).size()), "Handoff Set\\Gadgets\\" + name);
  EXPECT_EQ(ReadFileBytes(first), source);
  const std::string folderOfCopy = first.substr(0, first.size() - name.size());
  EXPECT_EQ(ReadFileBytes(folderOfCopy + "Lib\\Helper.pbi"), "Procedure Helper()\r\nEndProcedure\r\n");
  EXPECT_NE(ReadFileBytes(log).find("file 1 " + std::to_string(source.size())), std::string::npos);

  // The user edits the copy in the IDE; the next hand-off leaves the edit alone.
  WriteFileBytes(first, source + "; my change\r\n");
  e2e::ClickButton(app.Control(OpenInIdeButton));
  ASSERT_TRUE(e2e::WaitFor([&] { return IdeArguments(log).size() == 2; })) << ReadFileBytes(log);
  EXPECT_EQ(IdeArguments(log)[1], folderOfCopy + "R&D 100% ^x \xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE (2).pb");
  EXPECT_EQ(ReadFileBytes(IdeArguments(log)[1]), source);
  EXPECT_EQ(ReadFileBytes(first), source + "; my change\r\n");
  ASSERT_TRUE(app.Close());
  RemoveTree(folderOfCopy.substr(0, folderOfCopy.size() - std::string("Gadgets\\").size()));
}

// Without an IDE in the installation the button is off, and Ctrl+E says why.
TEST(IdeHandoffEndToEnd, WithoutAnIdeTheButtonIsOff) {
  TestFolder install;
  // The copy holds the compiler and the libraries, not the IDE.
  e2e::RegisterInstallation(CopyStandInInstallation(install.Path() + "PB\\"));
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(folder));
  EXPECT_FALSE(IsWindowEnabled(app.Control(OpenInIdeButton)));
  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  e2e::PressKeyWith(VK_CONTROL, 'E');
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(app.StatusBar()).find("No PureBasic IDE found") == 0; }))
      << e2e::WindowText(app.StatusBar());
  ASSERT_TRUE(app.Close());
  e2e::RegisterStandInInstallation();
}
