// Not built yet.
#include "shell/anchoring.h"

void InitAnchoring() {}
void ReleaseAnchoring() {}
// The arguments are ignored: even an existing control gets AnchorNoSuchControl, and nothing is
// registered.
int AnchorControl(INT_PTR, int, int, int, int, HWND) { return AnchorNoSuchControl; }
int AnchorControlIn(INT_PTR, int, int, int, int, int) { return AnchorNoSuchControl; }
int SetMinimumWindowSize(HWND, int, int) { return AnchorNoSuchWindow; }
