#include "compiler/build_state.h"

CancelledCompile Cancelled;
std::vector<std::string> LeftRunFolders;
RunLimits CompileRunLimits;

void ResetBuildState() {
  if (Cancelled.interpreter) CloseHandle(Cancelled.interpreter);
  Cancelled = CancelledCompile();
  LeftRunFolders.clear();
  CompileRunLimits = RunLimits();
}
