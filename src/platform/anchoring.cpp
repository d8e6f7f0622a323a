// Anchoring works by subclassing: the containers of anchored controls and the windows
// with a minimum size get AnchorWindowProc in front of their own procedure, which lays
// the controls out again on WM_SIZE and holds the size limits on WM_WINDOWPOSCHANGING.
#include "platform/anchoring.h"

#include <cstring>

#include "platform/dpi.h"
#include "platform/platform_state.h"

namespace {

// Nested layout passes are expected (a resized container lays out again); this only
// stops a pathological chain of resizes from recursing without end.
constexpr int MaxLayoutNesting = 16;

HWND ControlWindow(const AnchorEntry& entry) { return entry.controlHandle; }

void DropDestroyedEntries() {
  std::vector<AnchorEntry> liveAnchors;
  for (const AnchorEntry& e : anchoring::Records.anchors)
    if (IsWindow(e.topWindow) && IsWindow(e.reference) && IsWindow(ControlWindow(e))) liveAnchors.push_back(e);
  anchoring::Records.anchors.swap(liveAnchors);
  std::vector<MinimumSizeEntry> liveMinimums;
  for (const MinimumSizeEntry& e : anchoring::Records.minimumSizes)
    if (IsWindow(e.windowHandle)) liveMinimums.push_back(e);
  anchoring::Records.minimumSizes.swap(liveMinimums);
}

void ForgetWindow(HWND window) {
  for (size_t i = 0; i < anchoring::Records.subclasses.size(); ++i)
    if (anchoring::Records.subclasses[i].window == window) {
      anchoring::Records.subclasses.erase(anchoring::Records.subclasses.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  std::vector<AnchorEntry> kept;
  for (const AnchorEntry& e : anchoring::Records.anchors)
    if (e.topWindow != window && e.reference != window && ControlWindow(e) != window) kept.push_back(e);
  anchoring::Records.anchors.swap(kept);
  std::vector<MinimumSizeEntry> keptMinimums;
  for (const MinimumSizeEntry& e : anchoring::Records.minimumSizes)
    if (e.windowHandle != window) keptMinimums.push_back(e);
  anchoring::Records.minimumSizes.swap(keptMinimums);
}

WNDPROC PreviousProcedure(HWND window) {
  WNDPROC found = nullptr;
  std::vector<SubclassEntry> live;
  for (const SubclassEntry& e : anchoring::Records.subclasses) {
    if (!IsWindow(e.window)) continue;
    if (e.window == window) found = e.previous;
    live.push_back(e);
  }
  anchoring::Records.subclasses.swap(live);
  return found;
}

RECT ClientRect(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return r;
}

// The window's rectangle in the client coordinates of its parent (screen for a top-level window).
RECT RectInParent(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  HWND parent = GetAncestor(window, GA_PARENT);
  if (parent && parent != GetDesktopWindow()) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void RunLayoutPass(HWND topWindow) {
  if (anchoring::Records.layoutNesting >= MaxLayoutNesting) return;
  ++anchoring::Records.layoutNesting;
  DropDestroyedEntries();
  // A copy: nested passes and lazy removal must not shift the entries under this pass.
  std::vector<AnchorEntry> entries;
  for (const AnchorEntry& e : anchoring::Records.anchors)
    if (e.topWindow == topWindow) entries.push_back(e);
  for (const AnchorEntry& e : entries) {
    HWND control = ControlWindow(e);
    if (!IsWindow(control) || !IsWindow(e.reference)) continue;
    RECT k = RectInParent(control);
    int x = k.left, y = k.top, width = k.right - k.left, height = k.bottom - k.top;
    RECT r = ClientRect(e.reference);
    if (!e.lockLeft) x = r.right - e.distLeft;
    if (!e.lockTop) y = r.bottom - e.distTop;
    if (e.lockRight) width = r.right - x - e.distRight;
    if (e.lockBottom) height = r.bottom - y - e.distBottom;
    SetWindowPos(control, nullptr, x, y, width > 0 ? width : 0, height > 0 ? height : 0, SWP_NOZORDER | SWP_NOACTIVATE);
    if (e.redrawReference)
      RedrawWindow(e.reference, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_FRAME);
  }
  --anchoring::Records.layoutNesting;
  // Moved controls keep the pixels they showed at their old place, and group boxes and panels
  // do not repaint themselves when they grow: once the outermost pass is over, the whole window
  // is painted again.
  if (anchoring::Records.layoutNesting == 0 && !entries.empty())
    RedrawWindow(topWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void HoldSizeLimits(HWND window, WINDOWPOS* pos) {
  // A pure move, a z-order change or minimising carries no size to hold; clamping it
  // would throw the requested position away.
  bool sizing = !(pos->flags & SWP_NOSIZE) && !IsIconic(window);
  RECT current = RectInParent(window);
  for (const MinimumSizeEntry& e : anchoring::Records.minimumSizes) {
    if (e.windowHandle != window) continue;
    if (!sizing || !e.minOuterWidth || !e.minOuterHeight) continue;
    if (pos->cx < e.minOuterWidth) pos->cx = e.minOuterWidth, pos->x = current.left;
    if (pos->cy < e.minOuterHeight) pos->cy = e.minOuterHeight, pos->y = current.top;
  }
}

// The system's own limit for dragging the frame, which the window manager is told too: without
// it the frame can be dragged smaller than the layout, which HoldSizeLimits only catches later.
void GiveMinimumTrackSize(HWND window, MINMAXINFO* limits) {
  if (!limits) return;
  for (const MinimumSizeEntry& e : anchoring::Records.minimumSizes)
    if (e.windowHandle == window && e.minOuterWidth && e.minOuterHeight) {
      limits->ptMinTrackSize.x = e.minOuterWidth;
      limits->ptMinTrackSize.y = e.minOuterHeight;
    }
}

LRESULT CALLBACK AnchorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = PreviousProcedure(window);
  if (!previous) return 0;
  // Before the window's own procedure, whose default handling raises a size below the minimum
  // track size too, but keeps the requested position.
  if (message == WM_WINDOWPOSCHANGING) HoldSizeLimits(window, reinterpret_cast<WINDOWPOS*>(lParam));
  LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
  switch (message) {
    case WM_WINDOWPOSCHANGING: return 0;
    case WM_GETMINMAXINFO:
      GiveMinimumTrackSize(window, reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_SIZE: {
      HWND top = GetAncestor(window, GA_ROOT);
      // A minimised window has an empty client area; laying out against it helps nobody.
      if (top && !IsIconic(top)) RunLayoutPass(top);
      return 0;
    }
    case WM_NCDESTROY:
      ForgetWindow(window);
      return result;
    default:
      return result;
  }
}

void Subclass(HWND window) {
  for (const SubclassEntry& e : anchoring::Records.subclasses)
    if (e.window == window && IsWindow(window)) return;
  // Through the W call: installed with the A one, the window would become an ANSI window and
  // receive '?' for every character its code page lacks.
  WNDPROC previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnchorWindowProc)));
  if (previous) anchoring::Records.subclasses.push_back({window, previous});
}

bool IsRedrawClass(HWND control) {
  char name[32] = {};
  GetClassNameA(control, name, sizeof name);
  return std::strcmp(name, "Static") == 0 || std::strcmp(name, "AtlAxWin") == 0;
}

}  // namespace

void ReleaseAnchoring() {
  anchoring::Records.anchors.clear();
  anchoring::Records.minimumSizes.clear();
  // Hand live windows their own procedure back; one subclassed again by someone else after
  // us cannot be unhooked safely, so it keeps chaining through us.
  std::vector<SubclassEntry> kept;
  for (const SubclassEntry& e : anchoring::Records.subclasses) {
    if (!IsWindow(e.window)) continue;
    if (GetWindowLongPtrW(e.window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AnchorWindowProc))
      SetWindowLongPtrW(e.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(e.previous));
    else
      kept.push_back(e);
  }
  anchoring::Records.subclasses.swap(kept);
}

int AnchorControl(HWND handle, int lockLeft, int lockTop, int lockRight, int lockBottom, HWND reference) {
  if (!handle || !IsWindow(handle)) return AnchorNoSuchControl;

  AnchorEntry* entry = nullptr;
  for (AnchorEntry& e : anchoring::Records.anchors)
    if (e.controlHandle == handle) entry = &e;
  if (!entry) {
    anchoring::Records.anchors.emplace_back();
    entry = &anchoring::Records.anchors.back();
  }
  entry->controlHandle = handle;
  entry->lockLeft = lockLeft != 0;
  entry->lockTop = lockTop != 0;
  entry->lockRight = lockRight != 0;
  entry->lockBottom = lockBottom != 0;
  entry->redrawReference = IsRedrawClass(handle);

  HWND top = GetAncestor(handle, GA_ROOT);
  for (HWND w = GetAncestor(handle, GA_PARENT); w && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT)) {
    Subclass(w);
    if (w == top) break;
  }
  entry->topWindow = top;
  entry->reference = reference ? reference : top;

  RECT r = ClientRect(entry->reference);
  RECT k = RectInParent(handle);
  if (!entry->lockLeft) entry->distLeft = r.right - k.left;
  if (!entry->lockTop) entry->distTop = r.bottom - k.top;
  if (entry->lockRight) entry->distRight = r.right - k.right;
  if (entry->lockBottom) entry->distBottom = r.bottom - k.bottom;
  return AnchorRegistered;
}

void DropAnchors(HWND topWindow) {
  std::vector<AnchorEntry> kept;
  for (const AnchorEntry& e : anchoring::Records.anchors)
    if (e.topWindow != topWindow) kept.push_back(e);
  anchoring::Records.anchors.swap(kept);
}

void MoveAnchoredControl(HWND control, const RECT& place) {
  for (AnchorEntry& e : anchoring::Records.anchors) {
    if (ControlWindow(e) != control) continue;
    // The distances AnchorControl takes, from the new place instead of the current one.
    RECT r = ClientRect(e.reference);
    if (!e.lockLeft) e.distLeft = r.right - place.left;
    if (!e.lockTop) e.distTop = r.bottom - place.top;
    if (e.lockRight) e.distRight = r.right - place.right;
    if (e.lockBottom) e.distBottom = r.bottom - place.bottom;
  }
  SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int SetMinimumWindowSize(HWND window, int minInnerWidth, int minInnerHeight) {
  if (!window || !IsWindow(window)) return AnchorNoSuchWindow;
  MinimumSizeEntry* entry = nullptr;
  for (MinimumSizeEntry& e : anchoring::Records.minimumSizes)
    if (e.windowHandle == window) entry = &e;
  if (!entry) {
    anchoring::Records.minimumSizes.emplace_back();
    entry = &anchoring::Records.minimumSizes.back();
    entry->windowHandle = window;
  }
  RECT inner = ClientRect(window);
  int width = minInnerWidth == KeepCurrentSize ? inner.right - inner.left : minInnerWidth;
  int height = minInnerHeight == KeepCurrentSize ? inner.bottom - inner.top : minInnerHeight;
  // The window's own frames at its DPI: a sum of frame metrics fits the classic frames only.
  SIZE outer = OuterSizeOf(window, width, height);
  entry->minOuterWidth = outer.cx;
  entry->minOuterHeight = outer.cy;
  Subclass(window);
  return AnchorRegistered;
}

std::vector<HWND> AnchoredControls(HWND topWindow) {
  std::vector<HWND> order;
  for (const AnchorEntry& e : anchoring::Records.anchors)
    if (e.topWindow == topWindow) order.push_back(ControlWindow(e));
  return order;
}
