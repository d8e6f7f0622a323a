#include "compiler/compile_run.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <vector>

#include "archive/zip_archive.h"
#include "compiler/build_state.h"
#include "compiler/line_reader.h"
#include "compiler/run_folder.h"
#include "compiler/tag_uncommenting.h"
#include "platform/code_pages.h"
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
  if (!main_window::Handle || !IsWindow(main_window::Handle)) return;
  if (IsIconic(main_window::Handle)) ShowWindow(main_window::Handle, SW_RESTORE);
  SetForegroundWindow(main_window::Handle);
}

// Forgets a cancelled compile whose folder is gone.
void ForgetCancelledCompile() {
  if (compile_run::Cancelled.interpreter) CloseHandle(compile_run::Cancelled.interpreter);
  compile_run::Cancelled = CancelledCompile();
}

// Removes an ended run's folder, or keeps it for the next try.
void RemoveOrKeep(const std::string& folder) {
  if (!RemoveRunFolder(folder)) compile_run::LeftRunFolders.push_back(folder);
}

void RetryLeftRunFolders() {
  std::vector<std::string> left;
  left.swap(compile_run::LeftRunFolders);
  for (const std::string& folder : left) RemoveOrKeep(folder);
}

// How the steps after the preparation ended.
struct SourceRun {
  bool cancelled = false;  // the user cancelled the compile: the folder waits in compile_run::Cancelled
  CompileRunOutcome outcome;
};

// Steps from writing the batch file to bringing MainWindow back, in the prepared folder.
SourceRun CompileAndRunSource(StatusBarControl status, const RunFolder& folder) {
  const std::string exePath = folder.Folder + "QuillboxRun.exe";
  const std::string batchPath = folder.Folder + "QuillboxRun.bat";
  const std::string messagePath = folder.Folder + "QuillboxRun.msg";
  SourceRun result;

  const std::string line = CompileBatchLine(BatchPathOf(Env.CompilerPath), BatchPathOf(folder.SourcePath),
                                            BatchPathOf(exePath), BatchPathOf(messagePath));
  if (!WriteWholeFile(batchPath, BatchFileText(line))) {
    ShowMessageBox("ERROR", "Could not create batch file " + batchPath);
    return result;
  }
  ShowCursorShape(IDC_WAIT);
  const std::wstring batchFile = Wide(batchPath), compilerFolder = Wide(FolderPart(Env.CompilerPath));
  SHELLEXECUTEINFOW shell = {};
  shell.cbSize = sizeof shell;
  shell.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  shell.lpFile = batchFile.c_str();
  shell.lpParameters = L"";
  shell.lpDirectory = compilerFolder.c_str();
  shell.nShow = SW_HIDE;
  BatchRun run;
  run.started = GetTickCount();
  const bool started = ShellExecuteExW(&shell) && reinterpret_cast<INT_PTR>(shell.hInstApp) > 32;
  run.process = started ? shell.hProcess : nullptr;
  HANDLE messages = INVALID_HANDLE_VALUE;
  const CompilerWait wait = started ? WaitForCompilerOutput(messagePath, run, messages) : CompilerWait::NotStarted;
  ShowCursorShape(IDC_ARROW);
  if (wait == CompilerWait::CancelledByUser) {
    // FinishCancelledCompile has ended any earlier one before this run began.
    compile_run::Cancelled = {true, run.process, messagePath, folder.Folder};
    FinishCancelledCompile(0);  // perhaps it has ended already
    result.cancelled = true;
    return result;
  }
  if (wait == CompilerWait::NotStarted) {
    if (run.process) CloseHandle(run.process);
    ShowMessageBox("ERROR", "Could not start Compiler " + Env.CompilerPath);
    return result;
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
  DeleteFiles({messagePath, batchPath});
  if (!output.ErrorLine.empty()) {
    // An included file is named by its path in the archive or the folder, whichever form of the
    // folder the compiler used.
    const std::string error =
        WithoutFolder(WithoutFolder(output.ErrorLine, folder.FilesFolder), BatchPathOf(folder.FilesFolder));
    ShowMessageBox("COMPILATION ERROR", "Could not compile source !\n\n" + error);
    result.outcome.ErrorLine = TemplateErrorLine(error);
    return result;
  }

  status.SetPartText(0, "Compile/Run [Escape to cancel]");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // As from the PureBasic IDE, the program finds its data files beside its source.
  if (!CreateProcessW(Wide(exePath).c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                      Wide(folder.ProgramFolder).c_str(), &startup, &process)) {
    ShowMessageBox("ERROR", "Could not start compiled source " + exePath + "\n\n" + output.WholeOutput);
    return result;
  }
  DWORD exitCode = 0;
  result.outcome.ProgramEnded = RunUntilEnded(process) && GetExitCodeProcess(process.hProcess, &exitCode);
  result.outcome.ExitCode = exitCode;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  DeleteExecutable(exePath);
  BringBackMainWindow();
  return result;
}

// The pipeline for the selected template, its run's folder made by prepare (false: the box says
// `failure`).
CompileRunOutcome CompileAndRunWith(StatusBarControl status, const std::optional<EntryRef>& selected,
                                    const std::function<bool(const EntryRef&, RunFolder&)>& prepare,
                                    const char* failure) {
  if (!selected) {
    ShowMessageBox("Error", "No file selected !");
    return CompileRunOutcome();
  }
  const EntryRef& entry = *selected;
  if (ExtensionOf(entry.Name).empty()) {
    ShowMessageBox("Error", "No valid file selected in tree to compile !");
    return CompileRunOutcome();
  }
  // A cancelled compiler still at work may hold files of its own run: it ends by itself.
  while (!FinishCancelledCompile(PollInterval)) {
    if (EscapeDown()) {
      status.SetPartText(0, CancelledText);
      return CompileRunOutcome();
    }
  }
  RunFolder folder;
  if (!prepare(entry, folder)) {
    ShowMessageBox("Error", failure);
    return CompileRunOutcome();
  }
  status.SetPartText(0, CompilingText(entry.Name, folder.Files, compile_run::CompileRunLimits));
  SourceRun run;  // what is left when a step before the compile fails
  const bool uncomment = Settings.UncommentTagsBeforeCompile && folder.Copies;
  if (uncomment) {
    for (const std::string& source : folder.IncludedSources) UncommentTagsInFile(source);
    UncommentTagsInFile(folder.SourcePath);
  }
  if (uncomment && !IsNonEmptyFile(folder.SourcePath)) {
    ShowMessageBox("Error", "Error while uncommenting tags !");
  } else if (!IsNonEmptyFile(Env.CompilerPath)) {
    ShowMessageBox("Error", "Could not find Compiler " + Env.CompilerPath);
  } else {
    run = CompileAndRunSource(status, folder);
    status.SetPartText(0, run.cancelled ? CancelledText : "Ready");
  }
  if (!run.cancelled) RemoveOrKeep(folder.Folder);
  return run.outcome;
}

}  // namespace

bool FinishCancelledCompile(unsigned waitMs) {
  if (waitMs > 0) RetryLeftRunFolders();
  if (!compile_run::Cancelled.pending) return true;
  const DWORD start = GetTickCount();
  for (;;) {
    bool ended = false;
    if (compile_run::Cancelled.interpreter) {
      ended = WaitForSingleObject(compile_run::Cancelled.interpreter, 0) == WAIT_OBJECT_0;
    } else {
      HANDLE messages = OpenFinishedMessages(compile_run::Cancelled.messagePath);
      ended = messages != INVALID_HANDLE_VALUE;
      if (ended) CloseHandle(messages);
    }
    if (ended) break;
    if (GetTickCount() - start >= waitMs) return false;
    Sleep(PollInterval);
  }
  RemoveOrKeep(compile_run::Cancelled.folder);
  ForgetCancelledCompile();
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

CompileRunOutcome CompileAndRun(StatusBarControl status, const std::string& archivePath,
                                const std::optional<EntryRef>& selected) {
  return CompileAndRunWith(
      status, selected,
      [status, &archivePath](const EntryRef& entry, RunFolder& folder) {
        return PrepareRunFolder(status, archivePath, entry, compile_run::CompileRunLimits, folder);
      },
      "Could not extract file from archive !");
}

CompileRunOutcome CompileAndRun(StatusBarControl status, const TemplateSource& source,
                                const std::optional<EntryRef>& selected) {
  if (!source.IsFolder()) return CompileAndRun(status, source.Path(), selected);
  return CompileAndRunWith(
      status, selected,
      [status, &source](const EntryRef& entry, RunFolder& folder) {
        return PrepareFolderRun(status, source.Path(), entry, Settings.UncommentTagsBeforeCompile != 0, folder);
      },
      "Could not read file from folder !");
}
