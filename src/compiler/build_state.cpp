#include "compiler/build_state.h"

CancelledCompile Cancelled;

void ResetBuildState() {
  if (Cancelled.interpreter) CloseHandle(Cancelled.interpreter);
  Cancelled = CancelledCompile();
}
