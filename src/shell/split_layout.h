// Where MainWindow's two splitters may lie and what they leave to the panels beside them: the
// upright bar between the left half (the archive panel over the search panel) and the code
// panel, the lying bar between the archive panel and the search panel. Client pixels at a DPI,
// worked out from the 96-DPI design (the control table's panels), so that bars at the layout's
// own places give exactly the design's panels.
#pragma once
#include <windows.h>

enum class SplitBar { LeftRight, TreeResults };

struct SplitRange {
  int low, high;
};

// Each bar's place: the upright bar's left edge, the lying bar's top edge.
struct SplitPlaces {
  int leftRight, treeResults;
};

// The panels' and the bars' rectangles in the client area.
struct SplitPanes {
  RECT archive, search, code, leftRight, treeResults;
};

// The bar's thickness: the gap between the frames on either side of it in the design, scaled.
int SplitThickness(SplitBar bar, int dpi);
// The bar's place in the design layout for a client area of this size: the upright one stays
// where it is, the lying one follows the bottom edge as the search panel does.
int LayoutSplitPlace(SplitBar bar, SIZE client, int dpi);
// Where the bar may go in a client area of this size: the left half and the code panel no
// narrower than in the design, the tree keeping a few rows and the results list its own.
SplitRange SplitLimits(SplitBar bar, SIZE client, int dpi);
// The panels and the bars for bars at these places.
SplitPanes SplitPanesFor(SplitPlaces places, SIZE client, int dpi);
// The bar's place as Quillbox.ini keeps it (96-DPI pixels): 0 while it is at the layout's own.
int KeptSplitSetting(SplitBar bar, int place, SIZE client, int dpi);
// The bar's place from what Quillbox.ini keeps, within the limits (the layout's own for 0).
int SplitPlaceFromKept(SplitBar bar, int setting, SIZE client, int dpi);
