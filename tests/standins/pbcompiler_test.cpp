// The PBCompiler.exe stand-in run on source files of a folder of their own, as Quillbox runs it:
// the errors it reports, how it follows include lines, and what the programs it makes do.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "support/build_paths.h"
#include "support/test_folder.h"

namespace {

const std::string Bom = "\xEF\xBB\xBF";

struct Outcome {
  DWORD exitCode = 0;
  std::string output;  // standard output
};

// Runs the command line in the folder and waits for its end, collecting what it writes.
Outcome RunCommand(const std::string& commandLine, const std::string& folder) {
  Outcome outcome;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return outcome;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  std::wstring line = Wide(commandLine);
  BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, Wide(folder).c_str(),
                                &startup, &process);
  CloseHandle(writeEnd);
  if (started) {
    char piece[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, piece, sizeof piece, &got, nullptr) && got > 0) outcome.output.append(piece, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &outcome.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  } else {
    outcome.exitCode = 0xDEAD;
  }
  CloseHandle(readEnd);
  return outcome;
}

std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find_first_of("\r\n", start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (line.compare(0, 6, "Error:") == 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

using Files = std::vector<std::pair<std::string, std::string>>;  // path below the folder ('\'), bytes

}  // namespace

class StandInCompiler : public ::testing::Test {
 protected:
  // Writes the files into a new empty folder, which the other calls then use.
  void Put(const Files& files) {
    folder = std::make_unique<TestFolder>();
    for (const auto& f : files) {
      CreateFolders(folder->Path() + f.first.substr(0, f.first.find_last_of('\\') + 1));
      WriteFileBytes(*folder / f.first, f.second);
    }
  }
  // Compiles the source at this path below the folder into Program.exe.
  Outcome Compile(const std::string& source) {
    return RunCommand("\"" + StandInInstallation() + "Compilers\\PBCompiler.exe\" \"" + (*folder / source) +
                          "\" /EXE \"" + Exe() + "\"",
                      folder->Path());
  }
  // The compiled program's exit code, run with `current` as its current folder.
  DWORD RunCompiled(const std::string& current) { return RunCommand("\"" + Exe() + "\"", current).exitCode; }
  std::string Exe() const { return *folder / "Program.exe"; }
  bool ExeWritten() const { return GetFileAttributesW(Wide(Exe()).c_str()) != INVALID_FILE_ATTRIBUTES; }
  // The text with every <F> replaced by the folder.
  std::string InFolder(std::string text) const {
    for (size_t at; (at = text.find("<F>")) != std::string::npos;) text.replace(at, 3, folder->Path());
    return text;
  }

  std::unique_ptr<TestFolder> folder;
};

// Most templates of real collections begin with a byte-order mark; it hides no statement from
// the checks, nor from the program.
TEST_F(StandInCompiler, ByteOrderMarkHidesNoStatement) {
  struct Case {
    Files files;
    std::string expected;  // the error line, with <F> for the folder
  };
  const std::vector<Case> cases = {
      {{{"Main.pb", Bom + "CompilerError \"first line\""}}, "Error: Line 1 - first line"},
      {{{"Main.pb", Bom + "Repeat\r\nDelay(1)"}}, "Error: Line 1 - 'Repeat' without 'Until'."},
      {{{"Main.pb", Bom + "XIncludeFile \"Inc.pbi\""}, {"Inc.pbi", Bom + "CompilerError \"included\""}},
       "Error: Line 1 in <F>Inc.pbi - included"},
  };
  for (const Case& c : cases) {
    Put(c.files);
    Outcome compiled = Compile("Main.pb");
    EXPECT_EQ(ErrorLines(compiled.output), std::vector<std::string>{InFolder(c.expected)}) << compiled.output;
    EXPECT_EQ(compiled.exitCode, 1u);
    EXPECT_FALSE(ExeWritten());
  }
  Put({{"Main.pb", Bom + "End 7"}});
  ASSERT_EQ(Compile("Main.pb").exitCode, 0u);
  EXPECT_EQ(RunCompiled(folder->Path()), 7u);
}

// A file an include line names that is not there ends the compile, as with the real compiler,
// with an error line naming where the line stands and the file it looked for.
TEST_F(StandInCompiler, MissingIncludedFileEndsTheCompile) {
  struct Case {
    Files files;  // the first is compiled
    std::vector<std::string> expected;  // the error lines, <F> for the folder
  };
  const std::vector<Case> cases = {
      {{{"Main.pb", "XIncludeFile \"Missing.pbi\""}}, {"Error: Line 1 - File not found: <F>Missing.pbi."}},
      {{{"Main.pb", "Delay(1)\r\n  includefile \"Sub\\Missing.pbi\" ; no such file"}},
       {"Error: Line 2 - File not found: <F>Sub\\Missing.pbi."}},
      {{{"Main.pb", "DataSection : IncludeBinary \"Images/x.png\" : EndDataSection"}},
       {"Error: Line 1 - File not found: <F>Images\\x.png."}},
      // Relative to the including file's folder, not the main source's.
      {{{"Examples\\Ex.pb", "XIncludeFile \"..\\Modules\\A.pbi\""},
        {"Modules\\A.pbi", "Procedure A()\r\nEndProcedure : XIncludeFile \"B.pbi\""},
        {"Examples\\B.pbi", "; the main source's neighbour"}},
       {"Error: Line 2 in <F>Modules\\A.pbi - File not found: <F>Modules\\B.pbi."}},
      // What the reading met before the missing file is checked; blocks it had not closed yet are not.
      {{{"Main.pb", "CompilerError \"before\"\r\nIf 1 : XIncludeFile \"Gone.pbi\" : EndIf"}},
       {"Error: Line 1 - before", "Error: Line 2 - File not found: <F>Gone.pbi."}},
      // Names the stand-in cannot work out, as the real compiler cannot either.
      {{{"Main.pb", "XIncludeFile #Nowhere$ + \"x.pbi\""}}, {"Error: Line 1 - Constant not found: #nowhere$."}},
      {{{"Main.pb", "XIncludeFile \"a\" + Name$"}}, {"Error: Line 1 - A constant string expression is expected."}},
      {{{"Main.pb", "IncludeFile"}}, {"Error: Line 1 - A constant string expression is expected."}},
      // A file that includes itself for ever ends the compile at a depth no real program reaches.
      {{{"Loop.pb", "IncludeFile \"Loop.pb\" : IncludeFile \"Loop.pb\""}},
       {"Error: Line 1 in <F>Loop.pb - Too many nested includes."}},
  };
  for (const Case& c : cases) {
    Put(c.files);
    Outcome compiled = Compile(c.files[0].first);
    std::vector<std::string> expected;
    for (const std::string& line : c.expected) expected.push_back(InFolder(line));
    EXPECT_EQ(ErrorLines(compiled.output), expected) << compiled.output;
    EXPECT_EQ(compiled.exitCode, 1u);
    EXPECT_FALSE(ExeWritten());
  }
}

// Include lines that name files that are there: each file's statements stand in place of its
// line (the program's exit code shows which ran, and how often).
TEST_F(StandInCompiler, IncludedFilesArePutInPlace) {
  struct Case {
    const char* what;
    Files files;  // the first is compiled
    DWORD exitCode;
  };
  const std::vector<Case> cases = {
      {"a neighbour's folder joined with #PS$",
       {{"Ex\\Ex.pb", "XIncludeFile \"Module\" + #PS$ + \"Mod.pbi\" : End Code"}, {"Ex\\Module\\Mod.pbi", "Code = 5"}},
       5},
      {"#NPS$, #PS and '/'",
       {{"Ex\\Ex.pb", "IncludeFile \"Module\"+#NPS$+\"A.pbi\" : IncludeFile \"Module\" + #PS + \"B.pbi\" : End Code"},
        {"Ex\\Module\\A.pbi", "Code = 2"},
        {"Ex\\Module\\B.pbi", "Code = Code * 3"}},
       6},
      {"a folder above",
       {{"Examples\\Ex.pb", "XIncludeFile \"../Modules/Mod.pbi\" : End Code"}, {"Modules\\Mod.pbi", "Code = 9"}},
       9},
      {"nested, each relative to its own folder",
       {{"Ex\\Ex.pb", "XIncludeFile \"Modules\\A.pbi\" : End Code"},
        {"Ex\\Modules\\A.pbi", Bom + "XIncludeFile \"B.pbi\"\r\nCode = Code + 1"},
        {"Ex\\Modules\\B.pbi", "Code = 40"},
        {"Ex\\B.pbi", "Code = 1000"}},
       41},
      {"XIncludeFile of one file twice, in another letter case",
       {{"Main.pb", "XIncludeFile \"Count.pbi\" : XIncludeFile \"COUNT.pbi\" : End Code"},
        {"Count.pbi", "Code = Code + 1"}},
       1},
      {"IncludeFile of one file twice",
       {{"Main.pb", "IncludeFile \"Count.pbi\" : IncludeFile \"Count.pbi\" : End Code"},
        {"Count.pbi", "Code = Code + 1"}},
       2},
      {"XIncludeFile after IncludeFile of that file",
       {{"Main.pb", "IncludeFile \"Count.pbi\" : XIncludeFile \"Sub\\..\\Count.pbi\" : End Code"},
        {"Count.pbi", "Code = Code + 1"}},
       1},
      {"IncludePath first, relative to the including file",
       {{"Ex\\Ex.pb", "IncludePath \"Lib\" : IncludeFile \"Mod.pbi\" : End Code"},
        {"Ex\\Lib\\Mod.pbi", "Code = 5"},
        {"Ex\\Mod.pbi", "Code = 99"}},
       5},
      {"IncludePath, then the including file's folder",
       {{"Ex\\Ex.pb", "IncludePath \"Lib\\\" : IncludeFile \"Own.pbi\" : End Code"}, {"Ex\\Own.pbi", "Code = 4"}},
       4},
      {"IncludePath set in an included file holds after it",
       {{"Main.pb", "XIncludeFile \"Setup.pbi\" : XIncludeFile \"Mod.pbi\" : End Code"},
        {"Setup.pbi", "IncludePath \"Lib\""},
        {"Lib\\Mod.pbi", "Code = 8"}},
       8},
      {"#PB_Compiler_FilePath and a constant of the program",
       {{"Main.pb", "#Dir$ = \"Lib\" + #PS$\r\nXIncludeFile #PB_Compiler_FilePath + #Dir$ + \"Mod.pbi\" : End Code"},
        {"Lib\\Mod.pbi", "Code = 3"}},
       3},
      {"names in any script, written in UTF-8",
       {{"Main.pb", Bom + "XIncludeFile \"\xD0\x9C\xD0\xBE\xD0\xB4\xD1\x83\xD0\xBB\xD1\x8C\\\xCE\xB1.pbi\" : End Code"},
        {"\xD0\x9C\xD0\xBE\xD0\xB4\xD1\x83\xD0\xBB\xD1\x8C\\\xCE\xB1.pbi", "Code = 11"}},
       11},
      {"IncludeBinary of a file that is there",
       {{"Main.pb", "DataSection\r\nIncludeBinary \"Images\\x.png\"\r\nEndDataSection\r\nEnd 12"},
        {"Images\\x.png", "\x89PNG"}},
       12},
      {"include lines in comments and strings are none",
       {{"Main.pb", "; XIncludeFile \"Missing.pbi\"\r\nText$ = \"XIncludeFile Missing.pbi\" : End 1"}},
       1},
      {"a file that includes itself once only",
       {{"Main.pb", "XIncludeFile \"Main.pb\" : Code = Code + 1 : End Code"}},
       1},
  };
  for (const Case& c : cases) {
    Put(c.files);
    Outcome compiled = Compile(c.files[0].first);
    ASSERT_EQ(ErrorLines(compiled.output), std::vector<std::string>{}) << c.what << "\n" << compiled.output;
    EXPECT_EQ(RunCompiled(folder->Path()), c.exitCode) << c.what;
  }
}

// A compiled program finds its data files by relative names from its current folder, so a run
// shows by its exit code whether it was started in the right one.
TEST_F(StandInCompiler, ProgramOpensDataFilesFromItsCurrentFolder) {
  struct Case {
    const char* program;
    DWORD found, missing;  // exit codes with and without the file in the current folder
  };
  const std::vector<Case> cases = {
      {"If LoadImage(0, \"Images\" + #PS$ + \"x.png\") : End 1 : EndIf : End 2", 1, 2},
      {"Image = LoadImage(#PB_Any, \"Images/x.png\") : If Image = 0 : End 2 : EndIf : End 1", 1, 2},
      {"If ReadFile(3, \"Images\\x.png\") : CloseFile(3) : End 1 : Else : End 2 : EndIf", 1, 2},
      {"End FileSize(\"Images\\x.png\") + 10", 14, 9},
  };
  TestFolder elsewhere;
  for (const Case& c : cases) {
    Put({{"Main.pb", c.program}, {"Images\\x.png", "\x89PNG"}});
    Outcome compiled = Compile("Main.pb");
    ASSERT_EQ(ErrorLines(compiled.output), std::vector<std::string>{}) << compiled.output;
    EXPECT_EQ(RunCompiled(folder->Path()), c.found) << c.program;
    EXPECT_EQ(RunCompiled(elsewhere.Path()), c.missing) << c.program;
  }
  // OpenFile makes a file that is not there, in the current folder.
  Put({{"Main.pb", "If OpenFile(0, \"Saved.txt\") : End 1 : EndIf"}});
  ASSERT_EQ(Compile("Main.pb").exitCode, 0u);
  EXPECT_EQ(RunCompiled(elsewhere.Path()), 1u);
  EXPECT_NE(GetFileAttributesW(Wide(elsewhere / "Saved.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(Wide(*folder / "Saved.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}
