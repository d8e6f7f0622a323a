// Control anchoring: registered controls follow their reference window's edges on
// every size change; a top-level window can be given a minimum size.
#pragma once
#include <windows.h>

#include <vector>

enum AnchorResult : int { AnchorRegistered = 1, AnchorNoSuchControl = 2, AnchorNoSuchWindow = 3 };
constexpr int KeepCurrentSize = -65535;

void InitAnchoring();     // empty registries (start-up)
void ReleaseAnchoring();  // drop every registration (end routine)

// control: a control number of a Quillbox window, or a window handle cast to INT_PTR.
// reference: 0 = the control's top-level window.
int AnchorControl(INT_PTR control, int lockLeft, int lockTop, int lockRight, int lockBottom, HWND reference);
// Same, with the reference given as a container's control number.
int AnchorControlIn(INT_PTR control, int lockLeft, int lockTop, int lockRight, int lockBottom, int containerNumber);
// Minimum inner size of a top-level window; KeepCurrentSize = the window's current inner width/height.
int SetMinimumWindowSize(HWND window, int minInnerWidth, int minInnerHeight);

// The anchored controls of a top-level window in the order a layout pass visits them.
std::vector<HWND> AnchoredControls(HWND topWindow);
