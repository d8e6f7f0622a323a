// Compiling the selected template with PBCompiler.exe and running the result.
#pragma once
#include <optional>
#include <string>

#include "archive/zip_archive.h"

// How long the pipeline waits for the batch file to create the message file before it reports
// that the compiler could not be started, when the shell gave it no process to watch (with one,
// it waits as long as that process runs).
constexpr unsigned MessageFileTimeoutMs = 10000;

// Extracts the entry into TempFolder as "QuillboxRun.pb"; its path, or "" on failure. The entry
// is found by its place when it has one, else by its name.
std::string ExtractForCompile(const std::string& archivePath, const EntryRef& entry);
std::string ExtractForCompile(const std::string& archivePath, const std::string& entryPath);
// The whole pipeline for the template selected in the tree (none: nothing is selected). The
// compiled program's exit code when it ran and ended by itself; nothing when the pipeline stopped
// before, or Escape ended the program.
std::optional<unsigned long> CompileAndRun(const std::string& archivePath, const std::optional<EntryRef>& selected);
// Escape while the pipeline waits for the compiler's message file cancels the compile: the
// compiler goes on by itself, and the working files of that run are removed once it has
// ended. This removes them if it has, waiting up to waitMs for it; true when nothing is left
// waiting. The main loop calls it after every event, the next run and the close before they go on.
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
