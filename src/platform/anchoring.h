// Control anchoring: registered controls follow their reference window's edges on
// every size change; a top-level window can be given a minimum size.
#pragma once
#include <windows.h>

#include <vector>

enum AnchorResult : int { AnchorRegistered = 1, AnchorNoSuchControl = 2, AnchorNoSuchWindow = 3 };
constexpr int KeepCurrentSize = -65535;

// Drops every registration and hands subclassed windows their own procedures back (end routine).
void ReleaseAnchoring();

// reference: nullptr = the control's top-level window.
int AnchorControl(HWND control, int lockLeft, int lockTop, int lockRight, int lockBottom, HWND reference);
// Forgets the anchors of topWindow's controls (the windows stay subclassed): before its controls
// are put to new places and anchored there again.
void DropAnchors(HWND topWindow);
// Puts an anchored control at `place` in its parent and keeps its anchors there: the layout
// passes after it hold the new distances to the reference's edges (a control without anchors
// is only moved).
void MoveAnchoredControl(HWND control, const RECT& place);
// Minimum inner size of a top-level window; KeepCurrentSize = the window's current inner width/height.
int SetMinimumWindowSize(HWND window, int minInnerWidth, int minInnerHeight);

// The anchored controls of a top-level window in the order a layout pass visits them.
std::vector<HWND> AnchoredControls(HWND topWindow);

// What anchoring keeps: the registrations and the windows it has subclassed (platform_state.h
// holds the one set, anchoring::Records).
struct AnchorEntry {
  HWND topWindow = nullptr;
  HWND reference = nullptr;
  HWND controlHandle = nullptr;
  bool redrawReference = false;
  int distLeft = 0, distTop = 0, distRight = 0, distBottom = 0;
  int lockLeft = 0, lockTop = 0, lockRight = 0, lockBottom = 0;
};

struct MinimumSizeEntry {
  HWND windowHandle = nullptr;
  int minOuterWidth = 0, minOuterHeight = 0;
};

struct SubclassEntry {
  HWND window = nullptr;
  WNDPROC previous = nullptr;
};

struct AnchorRecords {
  std::vector<AnchorEntry> anchors;
  std::vector<MinimumSizeEntry> minimumSizes;
  std::vector<SubclassEntry> subclasses;
  int layoutNesting = 0;  // depth of nested layout passes
};
