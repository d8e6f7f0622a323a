// F5 in the running Quillbox: the selected template is compiled by the stand-in compiler
// and runs; Escape or closing the program brings Quillbox back, clean.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "shell/main_window_controls.h"
#include "platform/files.h"
#include "platform/scintilla_messages.h"
#include "support/e2e_driver.h"
#include "support/scoped_environment.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

namespace {

// Scintilla's messages for the selection's ends.
constexpr UINT GetSelectionStart = 2143, GetSelectionEnd = 2145;

// The run folders in Quillbox's folder in TEMP.
std::vector<std::string> RunFolders(const std::string& temp) {
  std::vector<std::string> folders;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((temp + "Quillbox\\Run-*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return folders;
  do folders.push_back(temp + "Quillbox\\" + data.cFileName + "\\");
  while (FindNextFileA(find, &data));
  FindClose(find);
  return folders;
}

class CompileRunEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::RegisterStandInInstallation();
    // The stand-in reports 4.10 by default: the working folders are in the temporary folder.
    for (const std::string& run : RunFolders(temp)) RemoveTree(run);
  }
  // A compiled program a failed test left running would hold its executable and its windows.
  void TearDown() override {
    for (const char* title : {"Tagged", "Quillbox demo run"}) {
      DWORD processId = 0;
      if (HWND window = FindWindowA(nullptr, title)) GetWindowThreadProcessId(window, &processId);
      if (HANDLE program = processId ? OpenProcess(PROCESS_TERMINATE, FALSE, processId) : nullptr) {
        TerminateProcess(program, 1);
        CloseHandle(program);
      }
    }
  }

  void StartWith(const std::string& source) {
    zipfix::Write(archive, {zipfix::Stored("Demos/Run.pb", source), zipfix::Stored("Other.pb", "End")});
    StartIn(archive, 3);
  }
  // Quillbox with the templates of the archive or folder at path, its Demos\Run.pb selected
  // once the tree shows all its nodes.
  void StartIn(const std::string& path, LRESULT nodes) {
    folder.WriteSettings(e2e::ReopenArchiveSettings(path) + "UncommentTagsBeforeCompile = 1\r\n");
    ASSERT_TRUE(app.Start(folder));
    HWND tree = app.Control(ArchiveTree);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::Send(tree, TVM_GETCOUNT) == nodes; }));
    // The template is the one node that has a parent (Demos).
    HTREEITEM item = reinterpret_cast<HTREEITEM>(e2e::Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (; item; item = reinterpret_cast<HTREEITEM>(e2e::Send(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                               reinterpret_cast<LPARAM>(item)))) {
      HTREEITEM child = reinterpret_cast<HTREEITEM>(e2e::Send(tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                              reinterpret_cast<LPARAM>(item)));
      if (child) {
        e2e::Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
        break;
      }
    }
    std::vector<e2e::TreeItem> items = app.TreeItems(tree);
    int selected = app.SelectedTreeIndex(tree);
    ASSERT_GE(selected, 0);
    ASSERT_EQ(items[selected].text, "Run.pb");
    statusBar = app.StatusBar();
    ASSERT_NE(statusBar, nullptr);
  }

  void PressF5() {
    ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
    e2e::PressShortcutKey(app.MainWindow(), VK_F5);
  }

  // The compiled program's window; a failed wait says what Quillbox showed instead.
  HWND WaitForProgramWindow(const char* title) {
    HWND window = nullptr;
    if (!e2e::WaitFor([&] { return (window = FindWindowA(nullptr, title)) != nullptr; }, 30000))
      ADD_FAILURE() << "no window \"" << title << "\" within 30 s; Quillbox's status: \""
                    << e2e::WindowText(statusBar) << "\", its message boxes: \"" << app.ShownMessageBoxes() << "\"";
    return window;
  }

  // status: what the status bar says once the run is over.
  void ExpectBackAndClean(const std::string& status) {
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(statusBar) == status; }, 15000))
        << e2e::WindowText(statusBar);
    EXPECT_TRUE(e2e::WaitFor([&] { return GetForegroundWindow() == app.MainWindow(); }));
    EXPECT_EQ(RunFolders(temp), std::vector<std::string>());
    EXPECT_TRUE(app.IsRunning()) << "Quillbox ended with exit code 0x" << std::hex << app.ExitCode();
  }

  std::string temp = SystemTempFolder();
  TestFolder archives;
  std::string archive = archives / "demo templates.zip";
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  HWND statusBar = nullptr;
};

const char* const WindowProgram =
    "; a window that stays until it is closed\r\n"
    "If OpenWindow(0, 100, 100, 320, 200, \"Quillbox demo run\", #PB_Window_SystemMenu)\r\n"
    "  Repeat\r\n"
    "    Event = WaitWindowEvent()\r\n"
    "  Until Event = #PB_Event_CloseWindow\r\n"
    "EndIf\r\n";

}  // namespace

TEST_F(CompileRunEndToEnd, EscapeEndsTheProgramWhereverTheFocusIs) {
  StartWith(WindowProgram);
  PressF5();
  HWND program = WaitForProgramWindow("Quillbox demo run");
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(e2e::WindowText(statusBar), "Compile/Run [Escape to cancel]");
  // The program runs beside its source, whose folder stays until it has ended.
  const std::vector<std::string> runs = RunFolders(temp);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(FileExists(runs[0] + "QuillboxRun.exe"));
  EXPECT_TRUE(FileExists(runs[0] + "Files\\Demos\\Run.pb"));
  EXPECT_FALSE(FileExists(runs[0] + "QuillboxRun.bat"));
  e2e::BringToFront(program);
  e2e::PressKey(VK_ESCAPE, 300);
  EXPECT_TRUE(e2e::WaitFor([&] { return !IsWindow(program); }));
  ExpectBackAndClean("Ready");  // ended by Escape: no exit code of its own
}

TEST_F(CompileRunEndToEnd, ClosingTheProgramEndsTheRun) {
  StartWith(";;MessageRequester(\"Tagged\", \"This line was a tagged comment\")\r\n" + std::string(WindowProgram));
  PressF5();
  HWND box = WaitForProgramWindow("Tagged");  // the tag was removed before compiling
  ASSERT_NE(box, nullptr);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  HWND program = WaitForProgramWindow("Quillbox demo run");
  ASSERT_NE(program, nullptr);
  PostMessageA(program, WM_CLOSE, 0, 0);
  ExpectBackAndClean("Program ended, exit code 0");
}

// Escape before the compiler's message file appears cancels the compile; the compiler carries on,
// and closing Quillbox waits for it and removes the run's working files, the executable it made
// meanwhile among them.
TEST_F(CompileRunEndToEnd, ClosingAfterACancelledCompileRemovesItsWorkingFiles) {
  ScopedEnvironment slow("PBCOMPILER_DELAY_MS", "2000");  // inherited by Quillbox and its compiler
  StartWith("End\r\n");
  ASSERT_TRUE(e2e::BringToFront(app.MainWindow()));
  INPUT escape = {};
  escape.type = INPUT_KEYBOARD;
  escape.ki.wVk = VK_ESCAPE;
  SendInput(1, &escape, sizeof escape);
  e2e::PressShortcutKey(app.MainWindow(), VK_F5);
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::WindowText(statusBar) == "Compile/Run cancelled"; }))
      << e2e::WindowText(statusBar);
  escape.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &escape, sizeof escape);
  EXPECT_EQ(app.FindWindowTitled("ERROR"), nullptr);
  ASSERT_TRUE(app.Close(20000));
  EXPECT_EQ(RunFolders(temp), std::vector<std::string>());
}

// Once the error box is closed, the view shows the line the compiler named, selected.
TEST_F(CompileRunEndToEnd, CompileErrorSelectsItsLineInTheView) {
  const std::string before = "Delay(1)\r\n", failing = "CompilerError \"here\"\r\n";
  StartWith(before + failing + "End\r\n");
  HWND view = app.Control(CodeView);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::Send(view, SCI_GETLENGTH) > 0; }));
  PressF5();
  HWND box = app.WaitForWindowTitled("COMPILATION ERROR");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(e2e::Send(view, GetSelectionStart), e2e::Send(view, GetSelectionEnd)) << "not before the box closes";
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::Send(view, GetSelectionEnd) > 0; }));
  EXPECT_EQ(e2e::Send(view, GetSelectionStart), static_cast<LRESULT>(before.size()));
  EXPECT_EQ(e2e::Send(view, GetSelectionEnd), static_cast<LRESULT>(before.size() + failing.size()));
  ExpectBackAndClean("Ready");
}

// A folder's template is compiled where it lies, beside the file it includes, and nothing is
// written into the folder: the program is made in Quillbox's folder in TEMP.
TEST_F(CompileRunEndToEnd, AFoldersTemplateCompilesInPlaceAndWritesNothingThere) {
  const std::string templates = archives / "Vorlagen\\";
  CreateFolders(templates + "Demos\\");
  WriteFileBytes(templates + "Demos\\Run.pb", "XIncludeFile \"Window.pbi\"\r\n");
  WriteFileBytes(templates + "Demos\\Window.pbi", WindowProgram);
  WriteFileBytes(templates + "Other.pb", "End");
  const std::vector<std::string> listing = FolderSnapshot(templates);
  StartIn(templates, 4);
  PressF5();
  HWND program = WaitForProgramWindow("Quillbox demo run");
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(FolderSnapshot(templates), listing);
  PostMessageA(program, WM_CLOSE, 0, 0);
  ExpectBackAndClean("Program ended, exit code 0");
  EXPECT_EQ(FolderSnapshot(templates), listing);
}
