// The splitter bar in a real window: dragged with the mouse messages a user's drag sends, held
// to its limits, with the resize cursor, telling its owner each place; and its places in the
// settings at every display scale.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/splitter.h"

namespace {

constexpr int BarId = 41;

// What the owner was told: "moving <place>" or "moved <place>", the place read back from the bar.
std::vector<std::string> Told;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == BarId) {
    const Splitter bar(reinterpret_cast<HWND>(lParam));
    const char* what = HIWORD(wParam) == SplitterMoving ? "moving " : HIWORD(wParam) == SplitterMoved ? "moved " : "? ";
    Told.push_back(what + std::to_string(bar.Place()));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW owner = {};
    owner.lpfnWndProc = OwnerProc;
    owner.hInstance = GetModuleHandleW(nullptr);
    owner.lpszClassName = L"QuillboxSplitterOwner";
    RegisterClassW(&owner);
    // A popup: Wine waits for a window manager when a framed window goes, and Xvfb has none.
    owner_ = CreateWindowW(L"QuillboxSplitterOwner", L"splitter test", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    ShowWindow(owner_, SW_SHOWNOACTIVATE);
    Told.clear();
  }
  void TearDown() override { DestroyWindow(owner_); }

  // The bar at `place` across the whole window, to be dragged within [low, high].
  Splitter Bar(SplitterAxis axis, int place, int low, int high) {
    Splitter bar = Splitter::Create(owner_, BarId, axis);
    if (axis == SplitterAxis::Upright)
      MoveWindow(bar.Handle(), place, 0, SplitterThickness, 300, FALSE);
    else
      MoveWindow(bar.Handle(), 0, place, 400, SplitterThickness, FALSE);
    bar.SetLimits(low, high);
    return bar;
  }
  // A mouse message at a place along the bar's axis in the owner's coordinates, sent in the
  // bar's own client coordinates as the system sends them to the window with the capture.
  static void Mouse(const Splitter& bar, SplitterAxis axis, UINT message, int place) {
    const int at = place - bar.Place(), across = 50;
    const bool upright = axis == SplitterAxis::Upright;
    SendMessageW(bar.Handle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 upright ? MAKELPARAM(at, across) : MAKELPARAM(across, at));
  }

  HWND owner_ = nullptr;
};

TEST_F(SplitterTest, DragMovesTheBarWithinItsLimitsAndTellsTheOwner) {
  for (SplitterAxis axis : {SplitterAxis::Upright, SplitterAxis::Lying}) {
    Told.clear();
    Splitter bar = Bar(axis, 150, 60, 240);
    ASSERT_TRUE(bar.Exists());
    EXPECT_EQ(bar.Place(), 150);
    Mouse(bar, axis, WM_LBUTTONDOWN, 152);  // taken hold of 2 pixels into the bar
    EXPECT_EQ(GetCapture(), bar.Handle());
    Mouse(bar, axis, WM_MOUSEMOVE, 202);
    EXPECT_EQ(bar.Place(), 200);
    Mouse(bar, axis, WM_MOUSEMOVE, 202);  // no move, no word
    Mouse(bar, axis, WM_MOUSEMOVE, 900);
    EXPECT_EQ(bar.Place(), 240) << "held at the upper limit";
    Mouse(bar, axis, WM_MOUSEMOVE, -50);
    EXPECT_EQ(bar.Place(), 60) << "held at the lower limit";
    Mouse(bar, axis, WM_MOUSEMOVE, 101);
    Mouse(bar, axis, WM_LBUTTONUP, 101);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(bar.Place(), 99);
    EXPECT_EQ(Told, (std::vector<std::string>{"moving 200", "moving 240", "moving 60", "moving 99", "moved 99"}));
    // The bar stays where it is across: only its place along the axis moves.
    RECT rect;
    GetWindowRect(bar.Handle(), &rect);
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(axis == SplitterAxis::Upright ? rect.top : rect.left, 0);
    // Without the button down, moving the mouse moves nothing.
    Told.clear();
    Mouse(bar, axis, WM_MOUSEMOVE, 180);
    EXPECT_EQ(bar.Place(), 99);
    EXPECT_TRUE(Told.empty());
    DestroyWindow(bar.Handle());
  }
}

TEST_F(SplitterTest, LosingTheCaptureEndsTheDrag) {
  Splitter bar = Bar(SplitterAxis::Upright, 150, 60, 240);
  Mouse(bar, SplitterAxis::Upright, WM_LBUTTONDOWN, 150);
  Mouse(bar, SplitterAxis::Upright, WM_MOUSEMOVE, 170);
  ReleaseCapture();  // another window took the mouse
  Mouse(bar, SplitterAxis::Upright, WM_MOUSEMOVE, 190);
  EXPECT_EQ(bar.Place(), 170);
  EXPECT_EQ(Told, (std::vector<std::string>{"moving 170", "moved 170"}));
}

TEST_F(SplitterTest, ShowsTheResizeCursorOfItsAxis) {
  struct Case {
    SplitterAxis axis;
    LPCSTR cursor;
  } cases[] = {{SplitterAxis::Upright, IDC_SIZEWE}, {SplitterAxis::Lying, IDC_SIZENS}};
  for (const Case& c : cases) {
    Splitter bar = Bar(c.axis, 100, 0, 300);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(SendMessageW(bar.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.Handle()),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor));
    DestroyWindow(bar.Handle());
  }
}

TEST(SplitPlaces, KeptIn96DpiPixelsAndScaledToTheDisplay) {
  struct Case {
    int setting, dpi, layout, low, high, place;
  } cases[] = {
      {0, 96, 239, 100, 500, 239},    // none kept: the layout's own
      {0, 144, 358, 100, 500, 358},
      {300, 96, 239, 100, 500, 300},
      {300, 144, 358, 150, 750, 450},  // 150 %
      {300, 192, 478, 200, 1000, 600}, // 200 %
      {900, 96, 239, 100, 500, 500},   // a window since made smaller: within the limits
      {20, 96, 239, 100, 500, 100},
      {-5, 96, 239, 100, 500, 239},    // garbled: the layout's own
      {300, 96, 239, 100, 50, 100},    // no room for both panes: the lower limit
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitPlaceFromSetting(c.setting, c.dpi, c.layout, c.low, c.high), c.place)
        << c.setting << " at " << c.dpi;
  // Back to the settings: the same 96-DPI figure from every scale.
  for (int dpi : {96, 120, 144, 192}) EXPECT_EQ(SplitSettingFromPlace(SplitPlaceFromSetting(300, dpi, 0, 0, 9999), dpi), 300) << dpi;
  EXPECT_EQ(SplitSettingFromPlace(0, 96), 1);  // never 0, which means "the layout's own"
}

}  // namespace
