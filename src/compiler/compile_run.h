// Compiling the selected template with PBCompiler.exe and running the result.
#pragma once
#include <optional>
#include <string>

#include "archive/template_source.h"
#include "archive/zip_archive.h"
#include "platform/status_bar.h"

// How long the pipeline waits for the batch file to create the message file before it reports
// that the compiler could not be started, when the shell gave it no process to watch (with one,
// it waits as long as that process runs).
constexpr unsigned MessageFileTimeoutMs = 10000;

// The whole pipeline for the template selected in the tree (none: nothing is selected), in a
// working folder of its own (run_folder.h) that is removed once the run is over: an archive's
// template extracted there, a folder's compiled where it is. The line of the template that a
// compile error names, for the shell to show it, and how the program ended. Each step is
// reported in status (the main window's status bar).
struct CompileRunOutcome {
  int ErrorLine = 0;          // 0: no compile error named a line of the template
  bool ProgramEnded = false;  // the compiled program ran and ended by itself (not by Escape)
  unsigned long ExitCode = 0;
};
CompileRunOutcome CompileAndRun(StatusBarControl status, const TemplateSource& source,
                                const std::optional<EntryRef>& selected);
// The same for the zip archive at archivePath.
CompileRunOutcome CompileAndRun(StatusBarControl status, const std::string& archivePath,
                                const std::optional<EntryRef>& selected);
// Escape while the pipeline waits for the compiler's message file cancels the compile: the
// compiler goes on by itself, and the working files of that run are removed once it has
// ended. This removes them if it has, waiting up to waitMs for it; true when nothing is left
// waiting. The main loop calls it after every event, the next run and the close before they go on.
// Those two (a waitMs above 0) also retry the working folders of earlier runs that could not be
// removed at their end (a file the program started kept open).
bool FinishCancelledCompile(unsigned waitMs);

// The batch file's one line (without its CR LF). The command interpreter expands '%'
// even inside quotes, so every '%' of a path is written as "%%".
std::string CompileBatchLine(const std::string& compilerPath, const std::string& sourcePath,
                             const std::string& exePath, const std::string& messagePath);

// What the pipeline takes from the compiler's output.
struct CompilerMessages {
  std::string ErrorLine;    // last line starting with "Error:" (case counts), "" when none
  std::string WholeOutput;  // every line, joined without line ends
  void AddLine(const std::string& line);
};
CompilerMessages ParseCompilerMessages(const std::string& bytes);
