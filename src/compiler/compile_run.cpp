#include "compiler/compile_run.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "archive/zip_archive.h"
#include "compiler/build_state.h"
#include "compiler/line_reader.h"
#include "compiler/tag_uncommenting.h"
#include "platform/code_pages.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/path_text.h"
#include "platform/platform_state.h"
#include "platform/status_bar.h"
#include "platform/text.h"
#include "settings/settings_state.h"

namespace {

constexpr DWORD PollInterval = 100;
const char CancelledText[] = "Compile/Run cancelled";

bool EscapeDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

void ShowCursorShape(LPCSTR shape) { SetCursor(LoadCursorA(nullptr, shape)); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The command interpreter reads a batch file in the OEM code page; in any other, a path with
// letters such as 'é' (a user name in the temporary folder) would name another file.
std::string BatchFileText(const std::string& line) {
  std::string oem;
  ToCodePage(line, CP_OEMCP, oem);
  return oem + "\r\n";
}

// A path as the batch line gives it. One that the OEM code page cannot hold (a user name in
// another script in the temporary folder, an installation folder so named) goes in as its short
// form, which is ASCII where the volume makes short names; for a file the run makes later, the
// short form of its folder with the file's own (ASCII) name.
std::string BatchPathOf(const std::string& path) {
  if (!ExactlyInCodePage(path, CP_OEMCP).empty()) return path;
  std::string shortPath = ShortPathOf(path);
  if (shortPath.empty()) {
    const std::string folder = FolderPart(path);
    shortPath = ShortPathOf(folder);
    if (!shortPath.empty()) shortPath += path.substr(folder.size());
  }
  return !shortPath.empty() && !ExactlyInCodePage(shortPath, CP_OEMCP).empty() ? shortPath : path;
}

// Removes a file that may be read-only (an entry stored read-only, a leftover of an earlier run).
void DeleteStubbornFile(const std::string& path) {
  if (!FileExists(path) || DeleteFileAt(path)) return;
  SetFileAttributesAt(path, FILE_ATTRIBUTE_NORMAL);
  DeleteFileAt(path);
}

// The message file, opened for reading with writers refused: that succeeds once the batch
// file's output redirection has let go of it, that is once the compiler has ended.
HANDLE OpenFinishedMessages(const std::string& messagePath) {
  return CreateFileAt(messagePath, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

// How long the removal of the working files waits for the command interpreter to end once the
// compiler has.
constexpr DWORD BatchEndWaitMs = 3000;

// The command interpreter that runs the batch file, as the shell started it; `process` is null
// when the shell handed the file to a program that was running already.
struct BatchRun {
  HANDLE process = nullptr;
  DWORD started = 0;
  bool Ended() const { return process && WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }
  // Without a process to watch, a message file that has not come within the time-out never will.
  bool GaveUp() const { return process ? Ended() : GetTickCount() - started > MessageFileTimeoutMs; }
};

enum class CompilerWait { Finished, NotStarted, CancelledByUser };

// Waits for the message file to appear (Escape cancels the compile), then for the compiler to
// finish writing it, which it does by itself.
CompilerWait WaitForCompilerOutput(const std::string& messagePath, const BatchRun& run, HANDLE& messages) {
  // A message file of the name appears as soon as the command interpreter runs the line.
  while (!FileExists(messagePath)) {
    if (EscapeDown()) return CompilerWait::CancelledByUser;
    if (run.GaveUp() && !FileExists(messagePath)) return CompilerWait::NotStarted;
    Sleep(PollInterval);
  }
  SetStatusText("Compile/Run : compiling ...");
  for (;;) {
    Sleep(PollInterval);
    messages = OpenFinishedMessages(messagePath);
    if (messages != INVALID_HANDLE_VALUE) return CompilerWait::Finished;
    // While the file exists the compiler is running and ends by itself; a file that is
    // gone, with nothing left to write it, will never come back.
    if (!FileExists(messagePath) && run.GaveUp()) return CompilerWait::NotStarted;
  }
}

void DeleteFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) DeleteFileAt(path);
}

// Runs the compiled program until it ends or Escape ends it, keeping the windows painted.
// True when the program ended by itself, false when Escape ended it.
bool RunUntilEnded(const PROCESS_INFORMATION& process) {
  for (;;) {
    if (EscapeDown()) {
      TerminateProcess(process.hProcess, 0);
      // Termination is asynchronous; the executable stays locked until the process is gone.
      WaitForSingleObject(process.hProcess, 5000);
      return false;
    }
    // Wakes at once for a message or the program's end; the short time-out keeps Escape read
    // about a hundred times a second without spinning a processor core while the program runs.
    MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 10, QS_ALLINPUT);
    PumpWaitingMessages();
    DWORD code = 0;
    if (!GetExitCodeProcess(process.hProcess, &code) || code != STILL_ACTIVE) return true;
  }
}

// Retries until the executable is deleted; a fresh press of Escape gives up (the file
// can stay locked, for instance by a program the compiled one started). The press that
// ended the program may still be held, so only a press after a release counts.
void DeleteExecutable(const std::string& exePath) {
  bool released = !EscapeDown();
  while (!DeleteFileAt(exePath) && FileExists(exePath)) {
    Sleep(PollInterval);
    bool down = EscapeDown();
    if (down && released) return;
    if (!down) released = true;
  }
}

void BringBackMainWindow() {
  if (!MainWindow || !IsWindow(MainWindow)) return;
  if (IsIconic(MainWindow)) ShowWindow(MainWindow, SW_RESTORE);
  SetForegroundWindow(MainWindow);
}

// Steps from writing the batch file to bringing MainWindow back; false when the user cancelled
// the compile, else "Ready" follows. exitCode gets the program's when it ended by itself.
bool CompileAndRunSource(const std::string& sourcePath, std::optional<unsigned long>& exitCode) {
  const std::string exePath = Env.TempFolder + "QuillboxRun.exe";
  const std::string batchPath = Env.TempFolder + "QuillboxRun.bat";
  const std::string messagePath = Env.TempFolder + "QuillboxRun.msg";
  SetStatusText("Compile/Run ...");

  const std::string line = CompileBatchLine(BatchPathOf(Env.CompilerPath), BatchPathOf(sourcePath),
                                            BatchPathOf(exePath), BatchPathOf(messagePath));
  if (!WriteWholeFile(batchPath, BatchFileText(line))) {
    ShowMessageBox("ERROR", "Could not create batch file " + batchPath);
    return true;
  }
  ShowCursorShape(IDC_WAIT);
  DeleteFileAt(messagePath);
  const std::wstring batchFile = Wide(batchPath), folder = Wide(FolderPart(Env.CompilerPath));
  SHELLEXECUTEINFOW shell = {};
  shell.cbSize = sizeof shell;
  shell.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  shell.lpFile = batchFile.c_str();
  shell.lpParameters = L"";
  shell.lpDirectory = folder.c_str();
  shell.nShow = SW_HIDE;
  BatchRun run;
  run.started = GetTickCount();
  const bool started = ShellExecuteExW(&shell) && reinterpret_cast<INT_PTR>(shell.hInstApp) > 32;
  run.process = started ? shell.hProcess : nullptr;
  HANDLE messages = INVALID_HANDLE_VALUE;
  const CompilerWait wait = started ? WaitForCompilerOutput(messagePath, run, messages) : CompilerWait::NotStarted;
  ShowCursorShape(IDC_ARROW);
  if (wait == CompilerWait::CancelledByUser) {
    ResetBuildState();  // FinishCancelledCompile has ended any earlier one before this run began
    Cancelled = {true, run.process, messagePath, {sourcePath, messagePath, batchPath, exePath}};
    FinishCancelledCompile(0);  // perhaps it has ended already
    return false;
  }
  if (wait == CompilerWait::NotStarted) {
    if (run.process) CloseHandle(run.process);
    ShowMessageBox("ERROR", "Could not start Compiler " + Env.CompilerPath);
    return true;
  }

  CompilerMessages output;
  ReadLines(messages, [&output](const std::string& line) { output.AddLine(line); });
  CloseHandle(messages);
  // The compiler has ended; the command interpreter, which holds the batch file open until it
  // ends too, follows within moments (on a busy machine, not at once).
  if (run.process) {
    WaitForSingleObject(run.process, BatchEndWaitMs);
    CloseHandle(run.process);
  }
  DeleteFiles({sourcePath, messagePath, batchPath});
  if (!output.ErrorLine.empty()) {
    ShowMessageBox("COMPILATION ERROR", "Could not compile source !\n\n" + output.ErrorLine);
    return true;
  }

  SetStatusText("Compile/Run [Escape to cancel]");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(Wide(exePath).c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ShowMessageBox("ERROR", "Could not start compiled source " + exePath + "\n\n" + output.WholeOutput);
    return true;
  }
  DWORD code = 0;
  if (RunUntilEnded(process) && GetExitCodeProcess(process.hProcess, &code)) exitCode = code;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  DeleteExecutable(exePath);
  BringBackMainWindow();
  return true;
}

}  // namespace

bool FinishCancelledCompile(unsigned waitMs) {
  if (!Cancelled.pending) return true;
  const DWORD start = GetTickCount();
  for (;;) {
    bool ended = false;
    if (Cancelled.interpreter) {
      ended = WaitForSingleObject(Cancelled.interpreter, 0) == WAIT_OBJECT_0;
    } else {
      HANDLE messages = OpenFinishedMessages(Cancelled.messagePath);
      ended = messages != INVALID_HANDLE_VALUE;
      if (ended) CloseHandle(messages);
    }
    if (ended) break;
    if (GetTickCount() - start >= waitMs) return false;
    Sleep(PollInterval);
  }
  DeleteFiles(Cancelled.files);
  ResetBuildState();
  return true;
}

std::string CompileBatchLine(const std::string& compilerPath, const std::string& sourcePath,
                             const std::string& exePath, const std::string& messagePath) {
  return DoubleEvery(Quoted(compilerPath) + " " + Quoted(sourcePath) + " /EXE " + Quoted(exePath) + " > " +
                         Quoted(messagePath),
                     '%');
}

void CompilerMessages::AddLine(const std::string& line) {
  if (line.compare(0, 6, "Error:") == 0) ErrorLine = line;
  WholeOutput += line;
}

CompilerMessages ParseCompilerMessages(const std::string& bytes) {
  CompilerMessages messages;
  for (const std::string& line : SplitLines(bytes)) messages.AddLine(line);
  return messages;
}

std::string ExtractForCompile(const std::string& archivePath, const std::string& entryPath) {
  return ExtractForCompile(archivePath, EntryRef(entryPath));
}

// The entry is written straight to the working file's fixed name: written under its own name
// first, it would replace a file of another program that happens to bear that name in TEMP.
std::string ExtractForCompile(const std::string& archivePath, const EntryRef& entry) {
  const std::string& entryPath = entry.Name;
  const std::string targetPath = Env.TempFolder + "QuillboxRun.pb";
  ZipArchive zip;
  if (!zip.Open(archivePath)) return std::string();
  EntryInfo info;
  if (zip.LocateEntry(entry) != ArchiveOk || zip.GetEntryInfo(info) != ArchiveOk || info.UncompressedSize == 0)
    return std::string();
  SetStatusText("Extracting '" + entryPath + "' ...");
  DeleteStubbornFile(targetPath);
  std::string result;
  if (zip.ExtractEntryAs(targetPath) == ArchiveOk) {
    SetStatusText("File '" + entryPath + "' extracted");
    // The working file takes no attributes from the archive: read-only, it could not be
    // uncommented or removed by the next run.
    SetFileAttributesAt(targetPath, FILE_ATTRIBUTE_NORMAL);
    result = targetPath;
  } else {
    // What was written of a damaged entry is no source to compile.
    DeleteStubbornFile(targetPath);
    SetStatusText("Error : file '" + entryPath + "' NOT extracted");
  }
  return result;
}

std::optional<unsigned long> CompileAndRun(const std::string& archivePath, const std::optional<EntryRef>& selected) {
  if (!selected) {
    ShowMessageBox("Error", "No file selected !");
    return std::nullopt;
  }
  const EntryRef& entry = *selected;
  if (ExtensionOf(entry.Name).empty()) {
    ShowMessageBox("Error", "No valid file selected in tree to compile !");
    return std::nullopt;
  }
  // A cancelled compiler still at work uses the same working files: it ends by itself.
  while (!FinishCancelledCompile(PollInterval)) {
    if (EscapeDown()) {
      SetStatusText(CancelledText);
      return std::nullopt;
    }
  }
  std::string sourcePath = ExtractForCompile(archivePath, entry);
  if (sourcePath.empty()) {
    ShowMessageBox("Error", "Could not extract file from archive !");
    return std::nullopt;
  }
  if (Settings.UncommentTagsBeforeCompile) {
    UncommentTagsInFile(sourcePath);
    if (!IsNonEmptyFile(sourcePath)) {
      ShowMessageBox("Error", "Error while uncommenting tags !");
      return std::nullopt;
    }
  }
  if (!IsNonEmptyFile(Env.CompilerPath)) {
    ShowMessageBox("Error", "Could not find Compiler " + Env.CompilerPath);
    return std::nullopt;
  }
  std::optional<unsigned long> exitCode;
  SetStatusText(CompileAndRunSource(sourcePath, exitCode) ? "Ready" : CancelledText);
  return exitCode;
}
