/*
 * Runs a draggable bar as a window class of its own, keeping each bar's state on the heap with its
 * pointer in the window's extra bytes. Pressing the button records the grip and captures the
 * mouse, mouse moves shift the bar within its limits and report to the parent, and losing the
 * capture ends the drag. The functions at the end clamp places and convert them between pixels and
 * the kept setting.
 */
#include "platform/splitter.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/dpi.h"

namespace {

const wchar_t* const SplitterClass = L"QuillboxSplitter";

// What a splitter window keeps: its axis, its limits and, while dragged, where in the bar the
// mouse took hold of it.
struct SplitterState {
  SplitterAxis axis;
  int low = 0;
  int high = 0;
  bool dragging = false;
  int grip = 0;
};

// Null until Create has stored the state and again once WM_NCDESTROY has run, so messages that
// arrive during creation find none. Callers must test the result.
SplitterState* StateOf(HWND window) { return reinterpret_cast<SplitterState*>(GetWindowLongPtrW(window, 0)); }

// The bar's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void Notify(HWND window, WORD code) {
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

// Moves the bar so that the mouse, at `mouse` in the bar's client coordinates, keeps its grip.
void DragTo(HWND window, const SplitterState& state, POINT mouse) {
  // The bar moves under the mouse, so its own client coordinates shift with it; the parent's stay
  // fixed during the drag.
  MapWindowPoints(window, GetParent(window), &mouse, 1);
  const bool upright = state.axis == SplitterAxis::Upright;
  const RECT rect = RectInParent(window);
  const int now = upright ? rect.left : rect.top;
  // With the grip at 2, the mouse at 150 and limits 100 to 140, the wanted place 148 becomes 140.
  const int place = ClampSplitPlace((upright ? mouse.x : mouse.y) - state.grip, state.low, state.high);
  // At a limit the mouse may go on moving while the bar stays; the parent is then spared a
  // needless layout.
  if (place == now) return;
  SetWindowPos(window, nullptr, upright ? place : rect.left, upright ? rect.top : place, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Notify(window, SplitterMoving);
}

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SplitterState* state = StateOf(window);
  switch (message) {
    case WM_NCDESTROY:
      // The pointer is cleared before the state is freed, so that a later message finds null, not
      // freed memory.
      SetWindowLongPtrW(window, 0, 0);
      delete state;
      break;
    case WM_SETCURSOR:
      if (state && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, state->axis == SplitterAxis::Upright ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
      if (state) {
        state->dragging = true;
        state->grip = state->axis == SplitterAxis::Upright ? GET_X_LPARAM(lParam) : GET_Y_LPARAM(lParam);
        SetCapture(window);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (state && state->dragging)
        DragTo(window, *state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      if (state && state->dragging) ReleaseCapture();  // which ends the drag below
      return 0;
    case WM_CAPTURECHANGED:
      // Capture can also be lost without a button release, for instance when another window takes
      // it, so the drag ends here for both cases and SplitterMoved is sent once.
      if (state && state->dragging) {
        state->dragging = false;
        Notify(window, SplitterMoved);
      }
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterSplitterClass() {
  static const bool registered = [] {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = SplitterProc;
    // Reserves the slot at index 0 that StateOf reads and Create fills.
    windowClass.cbWndExtra = sizeof(SplitterState*);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = SplitterClass;
    return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

Splitter Splitter::Create(HWND parent, int id, SplitterAxis axis) {
  if (!RegisterSplitterClass()) return Splitter(nullptr);
  HWND window = CreateWindowExW(0, SplitterClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // The window owns the state from here on and frees it when destroyed. Both limits are 0 until
  // SetLimits is called, so a drag before that would put the bar at 0.
  if (window) SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new SplitterState{axis}));
  return Splitter(window);
}

void Splitter::SetLimits(int low, int high) const {
  if (SplitterState* state = StateOf(Handle())) {
    state->low = low;
    state->high = high;
  }
}

int Splitter::Place() const {
  const SplitterState* state = StateOf(Handle());
  if (!state) return 0;
  const RECT rect = RectInParent(Handle());
  return state->axis == SplitterAxis::Upright ? rect.left : rect.top;
}

// The lower limit is applied last so that it wins when the limits cross: wanted 50 with low 80 and
// high 60 gives 80. std::clamp would not allow such limits.
int ClampSplitPlace(int wanted, int low, int high) { return std::max(low, std::min(wanted, high)); }

int SplitPlaceFromSetting(int setting, int dpi, int layoutPlace, int low, int high) {
  return ClampSplitPlace(setting > 0 ? ScaleToDpi(setting, dpi) : layoutPlace, low, high);
}

int SplitSettingFromPlace(int place, int dpi) {
  // MulDiv rounds to the nearest: place 151 at 144 DPI is kept as 101. The minimum of 1 keeps a
  // bar at 0 from being read back as "none kept".
  return std::max(1, dpi > 0 ? MulDiv(place, DesignDpi, dpi) : place);
}
