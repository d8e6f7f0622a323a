// The compile-and-run pipeline against the stand-in compiler: every failure with its box,
// status text and the working files it leaves, and the runs that succeed.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "archive/catalogue.h"
#include "archive/folder_template_source.h"
#include "compiler/compile_run.h"
#include "compiler/run_folder.h"
#include "compiler/tag_uncommenting.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "platform/tree_items.h"
#include "settings/settings.h"
#include "shell/archive_tree.h"
#include "shell/main_window.h"
#include "shell/template_display.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"
#include "support/scoped_environment.h"
#include "support/test_folder.h"
#include "support/zip_writer.h"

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
    main.archiveTree = TreeView(tree);
    main.statusBar = StatusBarControl(CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, StatusBar));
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

  std::string StatusText() const { return main.statusBar.PartText(0); }
  void SetStatusText(const std::string& text) const { main.statusBar.SetPartText(0, text); }

  // Loads an archive of these entries into the tree and selects the node of `select`.
  void Load(const std::vector<zipfix::Entry>& entries, const std::string& select = "") {
    zipfix::Write(archive, entries);
    LoadArchive(main, archive);
    for (int i = 0; i < TreeItemCount(tree); ++i) {
      if (TemplatePathOfItem(tree, i) == select) TreeSelectIndex(tree, i);
    }
    if (!select.empty()) {
      ASSERT_EQ(TemplatePathOfItem(tree, TreeSelectedIndex(tree)), select);
    }
    SetStatusText("before");
  }
  // Compiles `source` as the template Demo/Run.pb.
  CompileRunOutcome Compile(const std::string& source) {
    Load({zipfix::Stored("Demo/Run.pb", source)}, "Demo/Run.pb");
    return CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  }

  // The paths of the files and folders left below `folder`, sorted, with "Run" for a run's
  // folder; Quillbox's own folder in TEMP is no leftover while it is empty.
  static std::vector<std::string> LeftIn(const std::string& folder, const std::string& prefix = "") {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = Utf8Of(data.cFileName, wcslen(data.cFileName));
      if (name == "." || name == "..") continue;
      const bool run = prefix == "Quillbox\\" && name.compare(0, 4, "Run-") == 0;
      const std::string shown = prefix + (run ? "Run" : name);
      const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      std::vector<std::string> inner;
      if (isFolder) inner = LeftIn(folder + name + "\\", shown + "\\");
      if (!(shown == "Quillbox" && isFolder && inner.empty())) names.push_back(shown);
      names.insert(names.end(), inner.begin(), inner.end());
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Left() const { return LeftIn(temp.Path()); }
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
  MainWindow main;  // its tree and status bar are the two above
  std::vector<Box> boxes;
};

TEST_F(Pipeline, NothingSelected) {
  Load({zipfix::Stored("Run.pb", "Delay(1)")});
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "No file selected !");
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, FolderItemIsNoFile) {
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1)")}, "Demo");
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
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
    CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
    ASSERT_EQ(boxes.size(), 1u) << i;
    errors.push_back(boxes[0].text.substr(boxes[0].text.rfind(' ') + 1));
  }
  EXPECT_EQ(errors, (Names{"LibA", "Liba", "first", "second"}));
}

TEST_F(Pipeline, FolderWithADotIsNoEntry) {
  Load({zipfix::Stored("Old.Stuff/Run.pb", "Delay(1)")}, "Old.Stuff");
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Could not extract file from archive !");
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, ArchiveGoneSinceLoading) {
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1)")}, "Demo/Run.pb");
  DeleteFileA(archive.c_str());
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Could not extract file from archive !");
  EXPECT_EQ(StatusText(), "before");
}

// Files in TEMP that bear the names of the template or of a run's files belong to other
// programs: they stay as they are, and each run gets a folder of its own.
TEST_F(Pipeline, EachRunHasAFolderOfItsOwn) {
  WriteFileBytes(Temp("Run.pb"), "another program's file");
  WriteFileBytes(Temp("QuillboxRun.pb"), "an older Quillbox's file");
  zipfix::Write(archive, {zipfix::Stored("Demo/Run.pb", ";;Delay(1)")});
  RunFolder first, second;
  ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef("Demo/Run.pb"), RunLimits(), first));
  ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef("Demo/Run.pb"), RunLimits(), second));
  EXPECT_NE(first.Folder, second.Folder);
  for (const RunFolder* run : {&first, &second}) {
    EXPECT_EQ(run->Folder.compare(0, temp.Path().size() + 13, temp.Path() + "Quillbox\\Run-"), 0) << run->Folder;
    EXPECT_EQ(run->SourcePath, run->Folder + "Files\\Demo\\Run.pb");
    EXPECT_EQ(run->ProgramFolder, run->Folder + "Files\\Demo\\");
    EXPECT_EQ(ReadFileBytes(run->SourcePath), ";;Delay(1)");
    EXPECT_TRUE(RemoveRunFolder(run->Folder));
  }
  EXPECT_EQ(ReadFileBytes(Temp("Run.pb")), "another program's file");
  EXPECT_EQ(Left(), (Names{"QuillboxRun.pb", "Run.pb"}));
}

// A template whose name cannot be a file (a Windows device, "..") is written alone under a name
// of Quillbox's, and compiles as any other.
TEST_F(Pipeline, TemplateWhoseNameCannotBeAFileIsWrittenAlone) {
  zipfix::Write(archive, {zipfix::Stored("Lib/aux.pb", "aux"), zipfix::Stored("Lib/x.pbi", "x"),
                          zipfix::Stored("../Up.pb", "up")});
  for (const char* name : {"Lib/aux.pb", "../Up.pb"}) {
    RunFolder run;
    ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef(name), RunLimits(), run)) << name;
    EXPECT_EQ(run.SourcePath, run.FilesFolder + "QuillboxRun.pb");
    EXPECT_EQ(LeftIn(run.Folder), Names({"Files", "Files\\QuillboxRun.pb"}));
    EXPECT_TRUE(RemoveRunFolder(run.Folder));
  }
}

// What a damaged entry left of itself is removed; an entry stored read-only gives a working
// file that uncommenting can rewrite.
TEST_F(Pipeline, ExtractionLeavesNoPartialFileAndNoArchiveAttributes) {
  zipfix::Entry damaged = zipfix::Deflated("Demo/Broken.pb", std::string(20000, 'x'));
  damaged.badCrc = true;
  zipfix::Entry readOnly = zipfix::Stored("Demo/Locked.pb", ";;Delay(1)\r\n");
  readOnly.externalAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
  zipfix::Entry readOnlyData = zipfix::Stored("Demo/Data.txt", "data");
  readOnlyData.externalAttributes = FILE_ATTRIBUTE_READONLY;
  zipfix::Write(archive, {damaged, readOnly, readOnlyData});
  RunFolder run;
  EXPECT_FALSE(PrepareRunFolder(main.statusBar, archive, EntryRef("Demo/Broken.pb"), RunLimits(), run));
  EXPECT_EQ(StatusText(), "Error : file 'Demo/Broken.pb' NOT extracted");
  EXPECT_EQ(run.Folder, "");
  EXPECT_EQ(Left(), Names{});

  ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef("Demo/Locked.pb"), RunLimits(), run));
  // The damaged neighbour is left out whole; the others carry no attributes of the archive.
  EXPECT_EQ(LeftIn(run.FilesFolder), (Names{"Demo", "Demo\\Data.txt", "Demo\\Locked.pb"}));
  for (const std::string& file : {run.SourcePath, run.ProgramFolder + "Data.txt"})
    EXPECT_EQ(GetFileAttributesW(Wide(file).c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
  UncommentTagsInFile(run.SourcePath);
  EXPECT_EQ(ReadFileBytes(run.SourcePath), "Delay(1)\r\n");
  EXPECT_TRUE(RemoveRunFolder(run.Folder));
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, WorkingFolderThatCannotBeMadeLeavesNothing) {
  WriteFileBytes(Temp("Quillbox"), "a file where Quillbox's folder goes");
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1)")}, "Demo/Run.pb");
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Could not extract file from archive !");
  EXPECT_EQ(StatusText(), "Error : file 'Demo/Run.pb' NOT extracted");
  EXPECT_EQ(Left(), Names{"Quillbox"});  // only that file
}

// The archive's own folder of the copy's name stands in the way of the tag removal.
TEST_F(Pipeline, UncommentingThatLosesTheSource) {
  Load({zipfix::Stored("Demo/Run.pb", ";;Delay(1)"), zipfix::Stored("Demo/Run.pb.notag/x.txt", "x")}, "Demo/Run.pb");
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  ExpectOneBox("Error", "Error while uncommenting tags !");
  EXPECT_EQ(StatusText(), "Compiling 'Demo/Run.pb'");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, CompilerMissingOrEmpty) {
  TestFolder elsewhere;
  WriteFileBytes(elsewhere / "Empty.exe", "");
  for (std::string compiler : {elsewhere / "PBCompiler.exe", elsewhere / "Empty.exe"}) {
    boxes.clear();
    Env.CompilerPath = compiler;
    Compile("Delay(1)");
    ExpectOneBox("Error", "Could not find Compiler " + compiler);
    EXPECT_EQ(StatusText(), "Compiling 'Demo/Run.pb'");
    EXPECT_EQ(Left(), Names{});
  }
}

// The run's own files lie outside the archive's layout: entries that bear their names are files
// of the template's folder like any other.
TEST_F(Pipeline, EntriesNamedLikeTheRunsFilesDoNotDisturbIt) {
  Load({zipfix::Stored("Run.pb", "If ReadFile(0, \"QuillboxRun.bat\") : End 4 : EndIf : End 1"),
        zipfix::Stored("QuillboxRun.bat", "exit"), zipfix::Stored("QuillboxRun.msg", "Error: Line 1 - not ours"),
        zipfix::Stored("QuillboxRun.exe", "MZ")},
       "Run.pb");
  const CompileRunOutcome outcome = CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_TRUE(outcome.ProgramEnded);
  EXPECT_EQ(outcome.ExitCode, 4u);
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, CompilationErrorShowsTheLastErrorLine) {
  EXPECT_EQ(Compile("CompilerError \"first\"\r\nCompilerError \"second\"\r\n").ErrorLine, 2);
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 2 - second");
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, WaitsUntilTheCompilerHasWrittenEverything) {
  ScopedEnvironment slow("PBCOMPILER_DELAY_MS", "1500");  // the error line comes late
  EXPECT_FALSE(Compile("CompilerError \"late\"").ProgramEnded) << "nothing ran";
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
  const std::string start = "Could not start compiled source " + Temp("Quillbox\\Run-"), end = "\\QuillboxRun.exe\n\n";
  ASSERT_EQ(boxes[0].text.compare(0, start.size(), start), 0) << boxes[0].text;
  const size_t after = boxes[0].text.find(end);
  ASSERT_NE(after, std::string::npos) << boxes[0].text;
  std::string output = boxes[0].text.substr(after + end.size());
  EXPECT_NE(output.find("Loading external libraries...Starting compilation..."), std::string::npos) << output;
  EXPECT_EQ(output.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_EQ(Left(), Names{});
}

TEST_F(Pipeline, SuccessfulRunLeavesNoWorkingFile) {
  CompileRunOutcome outcome = Compile("Delay(200)\r\nEnd\r\n");
  EXPECT_TRUE(outcome.ProgramEnded) << "the program's end is reported";
  EXPECT_EQ(outcome.ExitCode, 0u);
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
  EXPECT_EQ(LeftIn(folder), Names{});
}

// The template keeps its name in any script: the compiler gets its short form.
TEST_F(Pipeline, TemplateNamedInAnyScriptCompiles) {
  const std::string path = "\xD0\xA8\xD0\xB0\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBD\xD1\x8B/"  // Шаблоны/
                           "\xE4\xB8\xAD\xE6\x96\x87 \xCE\xB1\xCE\xB2.pb";                  // 中文 αβ.pb
  zipfix::Entry entry = zipfix::Stored(path, "CompilerError \"reached\"");
  entry.flags = 1 << 11;
  Load({entry}, path);
  CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  ExpectOneBox("COMPILATION ERROR", "Could not compile source !\n\nError: Line 1 - reached");
  EXPECT_EQ(Left(), Names{});
}

// The template's folder and its sub-folders come along, other folders not; an empty template or
// one not there makes no folder.
TEST_F(Pipeline, PreparesTheTemplatesFolder) {
  zipfix::Write(archive, {zipfix::Stored("A/One.pb", "one"), zipfix::Stored("B/Two.pb", "two"),
                          zipfix::Stored("B/Img/x.png", "png"), zipfix::Stored("B/Empty.pb", ""),
                          zipfix::Stored("Bz/Other.pb", "other")});
  RunFolder run;
  ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef("B\\Two.pb"), RunLimits(), run));
  EXPECT_EQ(LeftIn(run.Folder),
            (Names{"Files", "Files\\B", "Files\\B\\Empty.pb", "Files\\B\\Img", "Files\\B\\Img\\x.png", "Files\\B\\Two.pb"}));
  EXPECT_EQ(ReadFileBytes(run.ProgramFolder + "Img\\x.png"), "png");
  EXPECT_EQ(StatusText(), "Extracting 'B\\Two.pb' ...");
  EXPECT_TRUE(RemoveRunFolder(run.Folder));

  SetStatusText("before");
  EXPECT_FALSE(PrepareRunFolder(main.statusBar, archive, EntryRef("B/Empty.pb"), RunLimits(), run));  // 0 bytes: never extracted
  EXPECT_FALSE(PrepareRunFolder(main.statusBar, archive, EntryRef("B/None.pb"), RunLimits(), run));
  EXPECT_FALSE(PrepareRunFolder(main.statusBar, archives / "missing.zip", EntryRef("A/One.pb"), RunLimits(), run));
  EXPECT_EQ(StatusText(), "before");
  EXPECT_EQ(Left(), Names{});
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
  main_window::Handle = window;
  ShowWindow(window, SW_SHOWMINIMIZED);
  std::thread escape(PressEscapeLater, 3000);
  Compile("Repeat\r\nForEver\r\n");
  escape.join();
  main_window::Handle = nullptr;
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
  EXPECT_EQ(LeftIn(folder), Names{});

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
  EXPECT_EQ(LeftIn(folder), Names{});
}

namespace {

// A template collection laid out like a real framework: modules in a folder of their own that
// include each other, examples that include them by relative names and load images at run time.
std::vector<zipfix::Entry> FrameworkArchive() {
  return {
      zipfix::Stored("Modules/Base.pbi", "Base = 3\r\n"),
      zipfix::Stored("Modules/Gadget.pbi", "XIncludeFile \"Base.pbi\"\r\nGadget = Base + 4\r\n"),
      zipfix::Stored("Modules/Tagged.pbi", ";;Tag = 5\r\n"),
      zipfix::Stored("Modules/Broken.pbi", "Delay(1)\r\nCompilerError \"broken module\"\r\n"),
      zipfix::Stored("Examples/Gadget/Example.pb",
                     "XIncludeFile \"..\" + #PS$ + \"..\" + #PS$ + \"Modules\" + #PS$ + \"Gadget.pbi\"\r\n"
                     "If LoadImage(0, \"Images/x.png\") : End Gadget : EndIf : End 1\r\n"),
      zipfix::Stored("Examples/Gadget/Images/x.png", "\x89PNG"),
      zipfix::Stored("Examples/Path.pb", "IncludePath \"..\" + #PS$ + \"Modules\"\r\nXIncludeFile \"Base.pbi\"\r\nEnd Base\r\n"),
      zipfix::Stored("Examples/Tagged.pb", "XIncludeFile \"../Modules/Tagged.pbi\"\r\nEnd Tag\r\n"),
      zipfix::Stored("Examples/Missing.pb", "Delay(1)\r\nXIncludeFile \"Modules\" + #PS$ + \"Gone.pbi\"\r\n"),
      zipfix::Stored("Examples/UsesBroken.pb", "XIncludeFile \"../Modules/Broken.pbi\"\r\nEnd 1\r\n"),
      zipfix::Stored("Examples/Outside.pb", "XIncludeFile \"../../Outside.pbi\"\r\nEnd 1\r\n"),
  };
}

}  // namespace

// Each example compiles with what its include lines bring and runs beside its images; the
// exit code says what the program found.
TEST_F(Pipeline, FrameworkExamplesCompileAndRunWithTheirIncludesAndData) {
  const struct {
    const char* example;
    unsigned long exitCode;
  } runs[] = {
      {"Examples/Gadget/Example.pb", 7},  // a module including another, an image in a sub-folder
      {"Examples/Path.pb", 3},            // IncludePath
      {"Examples/Tagged.pb", 5},          // the included module's tag removed
  };
  for (const auto& run : runs) {
    boxes.clear();
    Load(FrameworkArchive(), run.example);
    const CompileRunOutcome outcome = CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
    EXPECT_TRUE(boxes.empty()) << run.example << ": " << boxes[0].text;
    EXPECT_TRUE(outcome.ProgramEnded) << run.example;
    EXPECT_EQ(outcome.ExitCode, run.exitCode) << run.example;
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_EQ(Left(), Names{}) << run.example;
  }
}

// The compiler's own error for an include that is not there, or one outside the archive, is
// shown with the files named by their archive paths; only a line of the template itself goes to
// the view.
TEST_F(Pipeline, FrameworkIncludeErrorsAreTheCompilers) {
  const struct {
    const char* example;
    const char* error;
    int line;
  } runs[] = {
      {"Examples/Missing.pb", "Error: Line 2 - File not found: Examples\\Modules\\Gone.pbi.", 2},
      {"Examples/UsesBroken.pb", "Error: Line 2 in Modules\\Broken.pbi - broken module", 0},
  };
  for (const auto& run : runs) {
    boxes.clear();
    Load(FrameworkArchive(), run.example);
    EXPECT_EQ(CompileAndRun(main.statusBar, archive, SelectedTemplate(tree)).ErrorLine, run.line) << run.example;
    ExpectOneBox("COMPILATION ERROR", std::string("Could not compile source !\n\n") + run.error);
    EXPECT_EQ(Left(), Names{}) << run.example;
  }
  boxes.clear();
  Load(FrameworkArchive(), "Examples/Outside.pb");
  EXPECT_EQ(CompileAndRun(main.statusBar, archive, SelectedTemplate(tree)).ErrorLine, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Error: Line 1 - File not found: "), std::string::npos) << boxes[0].text;
}

// Entry names that would leave the working folder are refused, whether the folder or an include
// line brings them; nothing is written beside the run's folder.
TEST_F(Pipeline, HostileNamesStayOutOfTheWorkingFolder) {
  zipfix::Write(archive, {zipfix::Stored("Demo/Run.pb", "XIncludeFile \"..\\..\\Evil.pbi\"\r\nXIncludeFile \"aux.pbi\""),
                          zipfix::Stored("Demo/..\\..\\..\\Escape.txt", "x"), zipfix::Stored("Demo/aux.pbi", "x"),
                          zipfix::Stored("Demo/C:Stream.txt", "x"), zipfix::Stored("Demo/sub/../../../Up.txt", "x"),
                          zipfix::Stored("Demo/Con/x.txt", "x"), zipfix::Stored("Demo/Fine.txt", "fine"),
                          zipfix::Stored("../Evil.pbi", "x")});
  RunFolder run;
  ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef("Demo/Run.pb"), RunLimits(), run));
  EXPECT_EQ(Left(), (Names{"Quillbox", "Quillbox\\Run", "Quillbox\\Run\\Files", "Quillbox\\Run\\Files\\Demo",
                           "Quillbox\\Run\\Files\\Demo\\Fine.txt", "Quillbox\\Run\\Files\\Demo\\Run.pb"}));
  EXPECT_EQ(run.Files.Included, 0u);
  EXPECT_TRUE(RemoveRunFolder(run.Folder));
  EXPECT_EQ(Left(), Names{});
}

// The limits stop the folder's files and say so; the template and its includes come first.
TEST_F(Pipeline, LimitsLeaveOutTheFoldersLastFiles) {
  zipfix::Write(archive, {zipfix::Stored("Run.pb", "XIncludeFile \"Lib/Mod.pbi\"\r\nEnd Mod"),
                          zipfix::Stored("A.txt", "a"), zipfix::Stored("B.txt", "b"), zipfix::Stored("Lib/Mod.pbi", "Mod = 6")});
  RunFolder run;
  ASSERT_TRUE(PrepareRunFolder(main.statusBar, archive, EntryRef("Run.pb"), RunLimits{2, 1u << 20}, run));
  EXPECT_TRUE(run.Files.LimitReached);
  EXPECT_EQ(LeftIn(run.FilesFolder), (Names{"A.txt", "Lib", "Lib\\Mod.pbi", "Run.pb"}));
  EXPECT_TRUE(RemoveRunFolder(run.Folder));
}

// A working folder that cannot go when the run ends (another program holds one of its files)
// is removed at the next run or at close, once it can be.
TEST_F(Pipeline, AFolderThatCannotGoIsRemovedLater) {
  HANDLE held = INVALID_HANDLE_VALUE;
  std::thread holder([&] {
    e2e::WaitFor([&] {
      WIN32_FIND_DATAA data;
      HANDLE find = FindFirstFileA(Temp("Quillbox\\Run-*").c_str(), &data);
      if (find == INVALID_HANDLE_VALUE) return false;
      FindClose(find);
      const std::string file = Temp("Quillbox\\") + data.cFileName + "\\Files\\Demo\\Data.txt";
      held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      return held != INVALID_HANDLE_VALUE;
    }, 10000);
  });
  Load({zipfix::Stored("Demo/Run.pb", "Delay(1500)\r\nEnd 2"), zipfix::Stored("Demo/Data.txt", "data")}, "Demo/Run.pb");
  const CompileRunOutcome outcome = CompileAndRun(main.statusBar, archive, SelectedTemplate(tree));
  holder.join();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(outcome.ExitCode, 2u);
  EXPECT_EQ(Left(), (Names{"Quillbox", "Quillbox\\Run", "Quillbox\\Run\\Files", "Quillbox\\Run\\Files\\Demo",
                           "Quillbox\\Run\\Files\\Demo\\Data.txt"}));
  EXPECT_TRUE(FinishCancelledCompile(0));  // after an event: no removal tried
  EXPECT_FALSE(Left().empty());
  CloseHandle(held);
  EXPECT_TRUE(FinishCancelledCompile(1));  // the next run or the close
  EXPECT_EQ(Left(), Names{});
}

// The framework as a folder of templates, compiled where it lies.
class FolderPipeline : public Pipeline {
 protected:
  void SetUp() override {
    Pipeline::SetUp();
    std::vector<zipfix::Entry> files = FrameworkArchive();
    // An include line only the compiler can work out: the template is compiled in its own folder.
    files.push_back(zipfix::Stored("Examples/Self.pb", "XIncludeFile #PB_Compiler_File + \"i\"\r\nEnd Self\r\n"));
    files.push_back(zipfix::Stored("Examples/Self.pbi", "Self = 9\r\n"));
    for (const zipfix::Entry& file : files) {
      const std::string path = folder / ReplaceChar(file.name, '/', '\\');
      CreateFolders(FolderPart(path));
      WriteFileBytes(path, file.data);
    }
    before = FolderSnapshot(folder.Path());
  }
  CompileRunOutcome CompileInFolder(const std::string& relative) {
    return CompileAndRun(main.statusBar, FolderTemplateSource(folder.Path()), EntryRef(relative));
  }
  TestFolder folder{"Vorlagen & 100%"};
  std::vector<std::string> before;
};

TEST_F(FolderPipeline, TemplatesCompileAndRunInPlaceAndWriteNothingIntoTheFolder) {
  const struct {
    const char* example;
    bool removeTags;
    unsigned long exitCode;
  } runs[] = {
      {"Examples\\Gadget\\Example.pb", true, 7},  // a module including another, an image beside the template
      {"Examples\\Path.pb", true, 3},             // IncludePath
      {"Examples\\Self.pb", true, 9},             // a name Quillbox cannot work out, the compiler can
      {"Examples\\Tagged.pb", true, 5},           // the included module's tag removed in a copy
      {"Examples\\Tagged.pb", false, 0},          // the tag left as it is: the line stays a comment
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.example);
    boxes.clear();
    Settings.UncommentTagsBeforeCompile = run.removeTags;
    const CompileRunOutcome outcome = CompileInFolder(run.example);
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_TRUE(outcome.ProgramEnded);
    EXPECT_EQ(outcome.ExitCode, run.exitCode);
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_EQ(Left(), Names{});
    EXPECT_EQ(FolderSnapshot(folder.Path()), before);
  }
  EXPECT_EQ(ReadFileBytes(folder / "Modules\\Tagged.pbi"), ";;Tag = 5\r\n");
}

// Errors name included files by their paths in the folder; only a line of the template itself
// goes to the view. A template gone since the walk says so.
TEST_F(FolderPipeline, ErrorsNameFilesByTheirPathsInTheFolder) {
  const struct {
    const char* example;
    const char* error;
    int line;
  } runs[] = {
      {"Examples\\Missing.pb", "Error: Line 2 - File not found: Examples\\Modules\\Gone.pbi.", 2},
      {"Examples\\UsesBroken.pb", "Error: Line 2 in Modules\\Broken.pbi - broken module", 0},
  };
  for (const auto& run : runs) {
    boxes.clear();
    EXPECT_EQ(CompileInFolder(run.example).ErrorLine, run.line) << run.example;
    ExpectOneBox("COMPILATION ERROR", std::string("Could not compile source !\n\n") + run.error);
    EXPECT_EQ(Left(), Names{}) << run.example;
  }
  boxes.clear();
  CompileInFolder("Examples/Gone.pb");
  ExpectOneBox("Error", "Could not read file from folder !");
  EXPECT_EQ(StatusText(), "'Examples/Gone.pb' cannot be read: it does not exist (any more)");
  EXPECT_EQ(Left(), Names{});
  EXPECT_EQ(FolderSnapshot(folder.Path()), before);
}
