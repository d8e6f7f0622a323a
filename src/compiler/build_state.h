// Everything the compile and run subsystem keeps between two runs. ResetBuildState() puts it back
// as it is when the program starts (the shell's ResetProgramState() calls it).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A compile the user cancelled while its compiler still ran: its working files wait until the
// command interpreter that runs the batch file has ended (or, without one to watch, until the
// message file is finished).
struct CancelledCompile {
  bool pending = false;
  HANDLE interpreter = nullptr;  // may be null: the shell gave no process
  std::string messagePath;
  std::vector<std::string> files;
};

extern CancelledCompile Cancelled;

// Forgets a cancelled compile (its files stay where they are).
void ResetBuildState();
