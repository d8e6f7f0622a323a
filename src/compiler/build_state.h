// Everything the compile and run subsystem keeps between two runs. ResetBuildState() puts it back
// as it is when the program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "compiler/run_files.h"

// A compile the user cancelled while its compiler still ran: its working folder waits until the
// command interpreter that runs the batch file has ended (or, without one to watch, until the
// message file is finished).
struct CancelledCompile {
  bool pending = false;
  HANDLE interpreter = nullptr;  // may be null: the shell gave no process
  std::string messagePath;
  std::string folder;
};

namespace compile_run {
extern CancelledCompile Cancelled;
// Working folders of ended runs that could not be removed yet.
extern std::vector<std::string> LeftRunFolders;
// What one run may write beside the template (tests and benchmarks set other bounds).
extern RunLimits CompileRunLimits;
}  // namespace compile_run

// Forgets a cancelled compile and the folders left (their files stay where they are); the
// default limits.
void ResetBuildState();
