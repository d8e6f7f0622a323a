// The compile-and-run pipeline against the stand-in compiler: every failure with its box,
// status text and the working files it leaves, and the runs that succeed.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "archive/catalogue.h"
#include "compiler/compile_run.h"
#include "compiler/scoped_environment.h"
#include "compiler/tag_uncommenting.h"
#include "platform/code_pages.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/tree_items.h"
#include "settings/settings.h"
#include "shell/archive_tree.h"
#include "shell/template_display.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

TEST(CompileBatchLine, QuotesEveryPathAndDoublesPercent) {
  EXPECT_EQ(CompileBatchLine("D:\\PB\\Compilers\\PBCompiler.exe", "D:\\Temp\\QuillboxRun.pb", "D:\\Temp\\QuillboxRun.exe",
                             "D:\\Temp\\QuillboxRun.msg"),
            "\"D:\\PB\\Compilers\\PBCompiler.exe\" \"D:\\Temp\\QuillboxRun.pb\" /EXE \"D:\\Temp\\QuillboxRun.exe\" > "
            "\"D:\\Temp\\QuillboxRun.msg\"");
  EXPECT_EQ(CompileBatchLine("C:\\100%\\c.exe", "C:\\%TEMP%\\s.pb", "e", "m"),
            "\"C:\\100%%\\c.exe\" \"C:\\%%TEMP%%\\s.pb\" /EXE \"e\" > \"m\"");
}

TEST(CompilerMessages, LastErrorLineAndWholeOutput) {
  CompilerMessages m = ParseCompilerMessages("Start\r\nError: one\r\nmid\nError: two\rEnd");
  EXPECT_EQ(m.ErrorLine, "Error: two");
  EXPECT_EQ(m.WholeOutput, "StartError: onemidError: twoEnd");
  for (const char* harmless : {"error: lower case\n", "Note: Error: inside\n", " Error: indented\n", "Error\n",
                               "ERROR: upper\n"})
    EXPECT_EQ(ParseCompilerMessages(harmless).ErrorLine, "") << harmless;
  EXPECT_EQ(ParseCompilerMessages(std::string("x\0Error: after NUL", 18)).ErrorLine, "Error: after NUL");
}

namespace {

struct Box {
  std::string caption, text;
  UINT flags;
};

}  // namespace

class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    window = CreateWindowExA(0, "STATIC", "compile test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(ArchiveTree)), GetModuleHandleA(nullptr),
                           nullptr);
    RegisterControl(ArchiveTree, tree);
    RegisterControl(StatusBar, CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, StatusBar));
    SetStatusText("before");
    Env.TempFolder = temp.Path();
    Env.CompilerPath = StandInInstallation() + "Compilers\\PBCompiler.exe";
    Settings.UncommentTagsBeforeCompile = 1;
    SetMessageBoxHook([this](const std::string& c, const std::string& t, UINT f) { boxes.push_back({c, t, f}); });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    DestroyWindow(window);
  }

  // Loads an archive of these entries into the tree and selects the node of `select`.
  void Load(const std::vector<zipfix::Entry>& entries, const std::string& select = "") {
    zipfix::Write(archive, entries);
    LoadArchive(archive, tree);
    for (int i = 0; i < TreeItemCount(tree); ++i) {
      if (TemplatePathOfItem(tree, i) == select) TreeSelectIndex(tree, i);
    }
    if (!select.empty()) {
      ASSERT_EQ(TemplatePathOfItem(tree, TreeSelectedIndex(tree)), select);
    }
    SetStatusText("before");
  }
  // Compiles `source` as the template Demo/Run.pb; the program's exit code when it ran to its end.
  std::optional<unsigned long> Compile(const std::string& source) {
    Load({zipfix::Stored("Demo/Run.pb", source)}, "Demo/Run.pb");
    return CompileAndRun(archive, SelectedTemplate(tree));
  }

  // Names of the files and folders left in TempFolder, sorted.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((temp.Path() + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      std::string name = data.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
  }
  void ExpectOneBox(const std::string& caption, const std::string& text) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_ICONERROR));
  }
  std::string Temp(const std::string& name) const { return temp.Path() + name; }

  using Names = std::vector<std::string>;
  TestFolder temp{"Local Settings"};  // a working folder with a blank, as on older Windows
  TestFolder archives;
  std::string archive = archives / "templates.zip";
  HWND window = nullptr, tree = nullptr;
  std::vector<Box> boxes;
};

TEST_F(Pipeline, NothingSelected) {
  Load({zipfix::Stored("Run.pb", "Delay(1)")});
  CompileAndRun(archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "No file selected !");
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, FolderItemIsNoFile) {
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1)")}, "Demo");
  CompileAndRun(archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "No valid file selected in tree to compile !");
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{});
}

// Each node compiles its own template: of two names that differ only in letter case, and of one
// name stored twice.
TEST_F(Pipeline, EachNodeCompilesItsOwnTemplate) {
  Load({zipfix::Stored("LibA/Run.pb", "CompilerError \"LibA\""), zipfix::Stored("Liba/Run.pb", "CompilerError \"Liba\""),
        zipfix::Stored("Twice/Run.pb", "CompilerError \"first\""),
        zipfix::Stored("Twice/Run.pb", "CompilerError \"second\"")});
  std::vector<std::string> errors;
  for (int i = 0; i < TreeItemCount(tree); ++i) {
    if (ExtensionOf(TemplatePathOfItem(tree, i)).empty()) continue;
    TreeSelectIndex(tree, i);
    boxes.clear();
    CompileAndRun(archive, SelectedTemplate(tree));
    ASSERT_EQ(boxes.size(), 1u) << i;
    errors.push_back(boxes[0].text.substr(boxes[0].text.rfind(' ') + 1));
  }
  EXPECT_EQ(errors, (Names{"LibA", "Liba", "first", "second"}));
}

TEST_F(Pipeline, FolderWithADotIsNoEntry) {
  Load({zipfix::Stored("Old.Stuff/Run.pb", "Delay(1)")}, "Old.Stuff");
  CompileAndRun(archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Could not extract file from archive !");
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, ArchiveGoneSinceLoading) {
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1)")}, "Demo/Run.pb");
  DeleteFileA(archive.c_str());
  CompileAndRun(archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Could not extract file from archive !");
  EXPECT_EQ(StatusText(), "before");
}

// Files in TEMP that bear the template's own name belong to other programs: they stay as they
// are, and the template is compiled all the same.
TEST_F(Pipeline, FilesOfTheTemplatesNameInTempAreLeftAlone) {
  WriteFileBytes(Temp("Run.pb"), "another program's file");
  CreateDirectoryA(Temp("Two.pb").c_str(), nullptr);
  zipfix::Write(archive, {zipfix::Stored("Demo/Run.pb", ";;Delay(1)"), zipfix::Stored("Demo/Two.pb", "two")});
  ASSERT_EQ(ExtractForCompile(archive, "Demo/Run.pb"), Temp("QuillboxRun.pb"));
  EXPECT_EQ(ReadFileBytes(Temp("QuillboxRun.pb")), ";;Delay(1)");
  ASSERT_EQ(ExtractForCompile(archive, "Demo/Two.pb"), Temp("QuillboxRun.pb"));
  EXPECT_EQ(ReadFileBytes(Temp("QuillboxRun.pb")), "two");
  EXPECT_EQ(ReadFileBytes(Temp("Run.pb")), "another program's file");
  EXPECT_EQ(Left(), (Names{"QuillboxRun.pb", "Run.pb", "Two.pb"}));
}

// A template named like a Windows device is its own name's business: it compiles as any other.
TEST_F(Pipeline, TemplateNamedLikeADeviceIsExtracted) {
  zipfix::Write(archive, {zipfix::Stored("Lib/aux.pb", "aux"), zipfix::Stored("CON.pbi", "con")});
  ASSERT_EQ(ExtractForCompile(archive, "Lib/aux.pb"), Temp("QuillboxRun.pb"));
  EXPECT_EQ(ReadFileBytes(Temp("QuillboxRun.pb")), "aux");
  ASSERT_EQ(ExtractForCompile(archive, "CON.pbi"), Temp("QuillboxRun.pb"));
  EXPECT_EQ(ReadFileBytes(Temp("QuillboxRun.pb")), "con");
}

// What a damaged entry left of itself is removed; an entry stored read-only gives a working
// file that uncommenting can rewrite.
TEST_F(Pipeline, ExtractionLeavesNoPartialFileAndNoArchiveAttributes) {
  zipfix::Entry damaged = zipfix::Deflated("Demo/Broken.pb", std::string(20000, 'x'));
  damaged.badCrc = true;
  zipfix::Entry readOnly = zipfix::Stored("Demo/Locked.pb", ";;Delay(1)\r\n");
  readOnly.externalAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
  zipfix::Write(archive, {damaged, readOnly});
  EXPECT_EQ(ExtractForCompile(archive, "Demo/Broken.pb"), "");
  EXPECT_EQ(StatusText(), "Error : file 'Demo/Broken.pb' NOT extracted");
  EXPECT_EQ(Left(), Names{});

  const std::string working = ExtractForCompile(archive, "Demo/Locked.pb");
  ASSERT_EQ(working, Temp("QuillboxRun.pb"));
  EXPECT_EQ(GetFileAttributesA(working.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
  UncommentTagsInFile(working);
  EXPECT_EQ(ReadFileBytes(working), "Delay(1)\r\n");
  EXPECT_EQ(Left(), Names{"QuillboxRun.pb"});
}

TEST_F(Pipeline, ExtractionThatCannotWriteTheWorkingFileLeavesNothing) {
  CreateDirectoryA(Temp("QuillboxRun.pb").c_str(), nullptr);
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1)")}, "Demo/Run.pb");
  CompileAndRun(archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Could not extract file from archive !");
  EXPECT_EQ(StatusText(), "Error : file 'Demo/Run.pb' NOT extracted");
  EXPECT_EQ(Left(), Names{"QuillboxRun.pb"});  // only the folder
}

TEST_F(Pipeline, UncommentingThatLosesTheSource) {
  CreateDirectoryA(Temp("QuillboxRun.pb.notag").c_str(), nullptr);
  Compile(";;Delay(1)");
  ExpectOneBox("Error", "Error while uncommenting tags !");
  EXPECT_EQ(StatusText(), "File 'Demo/Run.pb' extracted");
  EXPECT_EQ(Left(), Names{"QuillboxRun.pb.notag"});
}

TEST_F(Pipeline, CompilerMissingOrEmpty) {
  TestFolder elsewhere;
  WriteFileBytes(elsewhere / "Empty.exe", "");
  for (std::string compiler : {elsewhere / "PBCompiler.exe", elsewhere / "Empty.exe"}) {
    boxes.clear();
    Env.CompilerPath = compiler;
    Compile("Delay(1)");
    ExpectOneBox("Error", "Could not find Compiler " + compiler);
    EXPECT_EQ(StatusText(), "File 'Demo/Run.pb' extracted");
    EXPECT_EQ(Left(), Names{"QuillboxRun.pb"});
  }
}

TEST_F(Pipeline, BatchFileThatCannotBeCreated) {
  CreateDirectoryA(Temp("QuillboxRun.bat").c_str(), nullptr);
  Compile("Delay(1)");
  ExpectOneBox("ERROR", "Could not create batch file " + Temp("QuillboxRun.bat"));
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), (Names{"QuillboxRun.bat", "QuillboxRun.pb"}));
}

TEST_F(Pipeline, MessageFileThatNeverAppearsIsReportedOnceTheInterpreterHasEnded) {
  CreateDirectoryA(Temp("QuillboxRun.msg").c_str(), nullptr);  // the redirection cannot create it
  Compile("Delay(1)");
  ExpectOneBox("ERROR", "Could not start Compiler " + Env.CompilerPath);
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), (Names{"QuillboxRun.bat", "QuillboxRun.msg", "QuillboxRun.pb"}));
}

TEST_F(Pipeline, CompilationErrorShowsTheLastErrorLine) {
  Compile("CompilerError \"first\"\r\nCompilerError \"second\"\r\n");
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 2 - second");
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, WaitsUntilTheCompilerHasWrittenEverything) {
  ScopedEnvironment slow("PBCOMPILER_DELAY_MS", "1500");  // the error line comes late
  EXPECT_EQ(Compile("CompilerError \"late\""), std::nullopt) << "nothing ran";
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - late");
}

TEST_F(Pipeline, ErrorInOtherCaseOrMidLineIsNoFailure) {
  ScopedEnvironment extra("PBCOMPILER_EXTRA_OUTPUT", "error: lower case|Note: Error: inside| Error: indented");
  Compile("Delay(10)");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, NoExecutableAndNoErrorLine) {
  ScopedEnvironment noExe("PBCOMPILER_NO_EXE", "1");
  Compile("Delay(1)");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ERROR");
  const std::string start = "Could not start compiled source " + Temp("QuillboxRun.exe") + "\n\n";
  ASSERT_EQ(boxes[0].text.compare(0, start.size(), start), 0) << boxes[0].text;
  std::string output = boxes[0].text.substr(start.size());
  EXPECT_NE(output.find("Loading external libraries...Starting compilation..."), std::string::npos) << output;
  EXPECT_EQ(output.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, SuccessfulRunLeavesNoWorkingFile) {
  EXPECT_EQ(Compile("Delay(200)\r\nEnd\r\n"), std::optional<unsigned long>(0)) << "the program's end is reported";
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, TagsAreRemovedOnlyWhenTheOptionIsOn) {
  const std::string source = ";;CompilerError \"tagged\"\n";
  Compile(source);
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - tagged");
  boxes.clear();
  Settings.UncommentTagsBeforeCompile = 0;  // compiled as stored: the line stays a comment
  Compile(source);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(Pipeline, PercentInTheWorkingFolderReachesTheCompilerUnchanged) {
  // One '%' per path: in the batch line the paths' percent signs would pair up into variables.
  std::string folder = temp.Path() + "100%x\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  Env.TempFolder = folder;
  Compile("CompilerError \"reached\"");
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - reached");
  for (const char* name : {"QuillboxRun.pb", "QuillboxRun.bat", "QuillboxRun.msg"})
    EXPECT_FALSE(FileExists(folder + name)) << name;
}

// The compiler gets the template under the fixed name, so a name in any script compiles.
TEST_F(Pipeline, TemplateNamedInAnyScriptCompiles) {
  const std::string path = "\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B/"  // Шаблоны/
                           "\xE4\xB8\xAD\xE6\x96\x87 \xCE\xB1\xCE\xB2.pb";                  // 中文 αβ.pb
  zipfix::Entry entry = zipfix::Stored(path, "CompilerError \"reached\"");
  entry.flags = 1 << 11;
  Load({entry}, path);
  CompileAndRun(archive, SelectedTemplate(tree));
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - reached");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, ExtractsOnlyTheSelectedEntryUnderTheFixedName) {
  zipfix::Write(archive, {zipfix::Stored("A/One.pb", "one"), zipfix::Stored("B/Two.pb", "two"),
                          zipfix::Stored("B/Empty.pb", "")});
  std::string leftover = Temp("QuillboxRun.pb");
  WriteFileBytes(leftover, "old");
  SetFileAttributesA(leftover.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ExtractForCompile(archive, "B\\Two.pb"), leftover);
  EXPECT_EQ(ReadFileBytes(leftover), "two");
  EXPECT_EQ(StatusText(), "File 'B\\Two.pb' extracted");
  EXPECT_EQ(Left(), Names{"QuillboxRun.pb"});

  SetStatusText("before");
  EXPECT_EQ(ExtractForCompile(archive, "B/Empty.pb"), "");  // 0 bytes: never extracted
  EXPECT_EQ(ExtractForCompile(archive, "B/None.pb"), "");
  EXPECT_EQ(ExtractForCompile(archives / "missing.zip", "A/One.pb"), "");
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{"QuillboxRun.pb"});
}

namespace {

// Holds Escape down for a while, as a user would, once `after` ms have passed.
void PressEscapeLater(DWORD after) {
  Sleep(after);
  INPUT key = {};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_ESCAPE;
  SendInput(1, &key, sizeof key);
  Sleep(300);
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof key);
}

// Escape down (or up), as the keyboard state shows it.
void HoldEscape(bool down) {
  INPUT key = {};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_ESCAPE;
  key.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof key);
  e2e::WaitFor([down] { return ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0) == down; }, 2000);
}

}  // namespace

// Escape while the pipeline waits for the message file cancels the compile; the compiler, which
// the batch file has started already, carries on and makes its executable, and the run's working
// files go once it has ended: when asked at close, or before the next run begins.
TEST_F(Pipeline, EscapeBeforeTheMessageFileCancelsTheCompile) {
  ScopedEnvironment slow("PBCOMPILER_DELAY_MS", "1500");
  HoldEscape(true);
  Compile("End\r\n");
  HoldEscape(false);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(StatusText(), "Compile/Run cancelled");
  EXPECT_FALSE(FinishCancelledCompile(0)) << "the compiler still runs";
  EXPECT_FALSE(Left().empty());
  EXPECT_TRUE(FinishCancelledCompile(30000));
  EXPECT_EQ(Left(), Names{}) << "the executable made after the cancel goes too";

  HoldEscape(true);
  Compile("End\r\n");
  HoldEscape(false);
  ASSERT_EQ(StatusText(), "Compile/Run cancelled");
  Compile("CompilerError \"next\"");  // waits for the cancelled compiler, then runs as usual
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - next");
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
  EXPECT_TRUE(FinishCancelledCompile(0));
}

TEST_F(Pipeline, EscapeEndsTheRunningProgramAndBringsMainWindowBack) {
  MainWindow = window;
  ShowWindow(window, SW_SHOWMINIMIZED);
  std::thread escape(PressEscapeLater, 3000);
  Compile("Repeat\r\nForEver\r\n");
  escape.join();
  MainWindow = nullptr;
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(Pipeline, EscapeWhileCompilingDoesNotStopTheCompilation) {
  ScopedEnvironment slow("PBCOMPILER_DELAY_MS", "2500");
  std::thread escape(PressEscapeLater, 1200);  // the message file exists by then
  Compile("CompilerError \"still read\"");
  escape.join();
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - still read");
  EXPECT_EQ(Left(), Names{});
}

// The batch line quotes the compiler's path: unquoted, the command interpreter would take the
// path up to its first blank for the program, here a decoy that compiles nothing.
TEST_F(Pipeline, CompilerInAFolderWithBlanksAndAccents) {
  TestFolder root;
  Env.CompilerPath = CopyStandInInstallation(root / "Logiciels \xC3\xA9tendus\\PureBasic\\") + "Compilers\\PBCompiler.exe";
  CopyFileW(Wide(StandInInstallation() + "Compilers\\PBRunner.exe").c_str(), Wide(root / "Logiciels.exe").c_str(), FALSE);
  Compile("CompilerError \"reached\"");
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - reached");
  EXPECT_EQ(Left(), Names{});
}

// Σοφία 中文: no OEM code page holds both scripts (a user name in the temporary folder, an
// installation folder so named); the batch line names such folders by their short forms.
TEST_F(Pipeline, FoldersOutsideTheOemCodePageReachTheCompiler) {
  const std::string name = "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87";
  TestFolder root;
  Env.CompilerPath = CopyStandInInstallation(root / (name + "\\PureBasic\\")) + "Compilers\\PBCompiler.exe";
  std::string folder = temp.Path() + name + "\\";
  ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
  Env.TempFolder = folder;
  Compile("CompilerError \"reached\"");
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - reached");
  for (const char* file : {"QuillboxRun.pb", "QuillboxRun.bat", "QuillboxRun.msg"})
    EXPECT_FALSE(FileExists(folder + file)) << file;

  boxes.clear();
  Compile("Delay(1)");
  EXPECT_TRUE(boxes.empty()) << boxes[0].caption << ": " << boxes[0].text;
  EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(Pipeline, AccentedWorkingFolderReachesTheCompiler) {
  std::string folder = temp.Path() + "Jos\xC3\xA9\\";  // José: in the ANSI and the OEM code page
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  Env.TempFolder = folder;
  Compile("CompilerError \"reached\"");
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - reached");
  for (const char* name : {"QuillboxRun.pb", "QuillboxRun.bat", "QuillboxRun.msg"})
    EXPECT_FALSE(FileExists(folder + name)) << name;
}
