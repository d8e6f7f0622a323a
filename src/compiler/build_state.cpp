/*
 * Defines the state that builds leave behind and its reset.
 */
#include "compiler/build_state.h"

CancelledCompile compile_run::Cancelled;
std::vector<std::string> compile_run::LeftRunFolders;
RunLimits compile_run::CompileRunLimits;

void ResetBuildState() {
  // Closed before the overwrite below, which would otherwise leak the raw handle.
  if (compile_run::Cancelled.interpreter) CloseHandle(compile_run::Cancelled.interpreter);
  compile_run::Cancelled = CancelledCompile();
  compile_run::LeftRunFolders.clear();
  compile_run::CompileRunLimits = RunLimits();
}
