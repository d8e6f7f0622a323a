// The anchoring module on its own windows: locks, minimum size, registration rules and
// layout passes that nest.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/anchoring.h"
#include "support/e2e_driver.h"

namespace {

// Hands every message to DefWindowProcA, so whatever a test sees beyond default behaviour comes
// from the anchoring module.
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// Registers the class on the first call and returns its name. The static flag carries over between
// tests, because registering the same class name twice in one process fails.
const char* PlainClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AnchorTestWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  return "AnchorTestWindow";
}

// Each test gets its own top-level window with a client area of 400 by 300. The coordinates and
// expected rectangles in the tests are worked out from that size.
class AnchoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rectangle starts as the wanted client area and AdjustWindowRect grows it by the frame.
    // Its left and top turn negative, which is why the window size is taken as right minus left
    // and bottom minus top.
    RECT outer = {0, 0, 400, 300};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    // Hidden: sizing works all the same, and a hidden window is destroyed at once under Wine.
    top = CreateWindowExA(0, PlainClass(), "anchors", WS_OVERLAPPEDWINDOW, 100, 80,
                          outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
  }
  // Destroying the top window takes its remaining child windows along, so tests need not clean up
  // their controls.
  void TearDown() override { DestroyWindow(top); }
  HWND Child(HWND parent, int x, int y, int w, int h, const char* cls = nullptr) {
    return CreateWindowExA(0, cls ? cls : PlainClass(), "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                           nullptr, nullptr);
  }
  // Changes the outer size by the given amounts. The frame stays the same, so the client area
  // grows or shrinks by as much, unless a minimum size stops it.
  void Resize(int dw, int dh) {
    RECT r = e2e::ScreenRectOf(top);
    SetWindowPos(top, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh, SWP_NOMOVE | SWP_NOZORDER);
  }
  HWND top = nullptr;
};

// Position is relative to the direct parent, so a control inside a panel is checked in the panel's
// coordinates, not the top window's.
void ExpectRect(HWND w, int x, int y, int width, int height) {
  RECT r = e2e::RectInParent(w);
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
}

}  // namespace

// The four lock arguments run left, top, right, bottom. With 70 by 40 more room, the control
// locked on all sides grows from 300 by 200 to 370 by 240, and the one with no locks moves from
// 330, 260 to 400, 300.
TEST_F(AnchoringTest, LocksDecideWhoMovesAndWhoStretches) {
  HWND fixed = Child(top, 10, 10, 50, 20);
  HWND stretch = Child(top, 10, 40, 300, 200);
  HWND corner = Child(top, 330, 260, 60, 30);
  HWND rightKeepWidth = Child(top, 100, 10, 80, 20);
  EXPECT_EQ(AnchorControl(fixed, 1, 1, 0, 0, nullptr), AnchorRegistered);
  EXPECT_EQ(AnchorControl(stretch, 1, 1, 1, 1, nullptr), AnchorRegistered);
  EXPECT_EQ(AnchorControl(corner, 0, 0, 0, 0, nullptr), AnchorRegistered);
  // lockLeft 0 with lockRight 1: moves with the right edge and keeps its width.
  EXPECT_EQ(AnchorControl(rightKeepWidth, 0, 1, 1, 0, nullptr), AnchorRegistered);
  Resize(70, 40);
  ExpectRect(fixed, 10, 10, 50, 20);
  ExpectRect(stretch, 10, 40, 370, 240);
  ExpectRect(corner, 400, 300, 60, 30);
  ExpectRect(rightKeepWidth, 170, 10, 80, 20);
}

TEST_F(AnchoringTest, ContainersAndChildrenFollowWhicheverOrderTheyCameIn) {
  // Containers first (the usual order) and children first must end the same: the container's
  // own WM_SIZE starts a nested pass that places its children again.
  for (bool containerFirst : {true, false}) {
    SCOPED_TRACE(containerFirst ? "container first" : "child first");
    HWND panel = Child(top, 0, 0, 200, 300);
    HWND inner = Child(panel, 10, 10, 180, 250);
    HWND button = Child(panel, 10, 270, 40, 20);
    auto registerPanel = [&] { AnchorControl(panel, 1, 1, 0, 1, nullptr); };
    auto registerChildren = [&] {
      AnchorControl(inner, 1, 1, 0, 1, panel);
      // Locked at the bottom but not the top, the button keeps its height and moves down with the
      // panel: 270 + 60 = 330.
      AnchorControl(button, 1, 0, 0, 1, panel);
    };
    if (containerFirst) registerPanel(), registerChildren();
    else registerChildren(), registerPanel();
    Resize(0, 60);
    ExpectRect(panel, 0, 0, 200, 360);
    ExpectRect(inner, 10, 10, 180, 310);
    ExpectRect(button, 10, 330, 40, 20);
    // Back to a client height of 300, which the second round's coordinates assume. Destroying the
    // panel also removes both its children.
    Resize(0, -60);
    DestroyWindow(panel);
  }
}

TEST_F(AnchoringTest, RegisteredTwiceKeepsItsPlaceAndTakesTheNewLocks) {
  HWND a = Child(top, 10, 10, 50, 20);
  HWND b = Child(top, 10, 40, 50, 20);
  AnchorControl(a, 1, 1, 0, 0, nullptr);
  AnchorControl(b, 1, 1, 0, 0, nullptr);
  AnchorControl(a, 0, 1, 0, 0, nullptr);  // now moves with the right edge
  // The second registration neither adds a duplicate nor moves the control to the end of the list.
  EXPECT_EQ(AnchoredControls(top), (std::vector<HWND>{a, b}));
  Resize(60, 0);
  ExpectRect(a, 70, 10, 50, 20);
  ExpectRect(b, 10, 40, 50, 20);
}

TEST_F(AnchoringTest, ResultCodes) {
  EXPECT_EQ(AnchorControl(nullptr, 1, 1, 1, 1, nullptr), AnchorNoSuchControl);
  EXPECT_TRUE(AnchoredControls(top).empty());
  EXPECT_EQ(SetMinimumWindowSize(nullptr, 100, 100), AnchorNoSuchWindow);
  // A destroyed window leaves a handle that is not null but no longer valid; it must give the same
  // codes as null.
  HWND gone = Child(top, 0, 0, 10, 10);
  DestroyWindow(gone);
  EXPECT_EQ(SetMinimumWindowSize(gone, 100, 100), AnchorNoSuchWindow);
  EXPECT_EQ(AnchorControl(gone, 1, 1, 1, 1, nullptr), AnchorNoSuchControl);
}

TEST_F(AnchoringTest, LeftBorderDragStopsAtTheMinimumWithoutMovingTheWindow) {
  ASSERT_EQ(SetMinimumWindowSize(top, 300, 200), AnchorRegistered);
  RECT start = e2e::ScreenRectOf(top);
  int width = start.right - start.left, height = start.bottom - start.top;
  // What a drag of the left border asks for: the left edge moves right, the width shrinks.
  SetWindowPos(top, nullptr, start.left + 60, start.top, width - 60, height, SWP_NOZORDER);
  RECT allowed = e2e::ScreenRectOf(top);
  EXPECT_EQ(allowed.left, start.left + 60);  // still above the minimum: a normal resize
  EXPECT_EQ(allowed.right, start.right);
  // The width asked for is now about 140 plus the frame, below the minimum of 300. The window must
  // shrink only to the minimum and keep its left edge where the previous step put it.
  SetWindowPos(top, nullptr, allowed.left + 200, allowed.top, (allowed.right - allowed.left) - 200, height,
               SWP_NOZORDER);
  RECT stopped = e2e::ScreenRectOf(top);
  // The minimum is given as an inner size while the measured rectangle is the outer one, so the
  // frame's metrics are added before comparing.
  int minimumOuter = 300 + GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXSIZEFRAME) +
                     GetSystemMetrics(SM_CXBORDER);
  EXPECT_EQ(stopped.left, allowed.left);
  EXPECT_EQ(stopped.right - stopped.left, minimumOuter);
  EXPECT_EQ(stopped.bottom - stopped.top, height);  // the height was fine and stays
}

TEST_F(AnchoringTest, MinimumSizeLeavesMovesAlone) {
  ASSERT_EQ(SetMinimumWindowSize(top, KeepCurrentSize, KeepCurrentSize), AnchorRegistered);
  RECT start = e2e::ScreenRectOf(top);
  // With SWP_NOSIZE the zero width and height mean nothing, and must not be taken for a size below
  // the minimum.
  SetWindowPos(top, nullptr, start.left + 25, start.top + 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT moved = e2e::ScreenRectOf(top);
  EXPECT_EQ(moved.left, start.left + 25);
  EXPECT_EQ(moved.top, start.top + 15);
  // KeepCurrentSize: the current inner size is the minimum, so shrinking is refused.
  Resize(-50, -50);
  RECT client = e2e::ClientRectOf(top);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
}

TEST_F(AnchoringTest, DestroyedControlsDropOutAndReleaseRestoresTheProcedures) {
  HWND panel = Child(top, 0, 0, 200, 300);
  HWND a = Child(panel, 10, 10, 50, 20);
  HWND b = Child(panel, 10, 40, 50, 20);
  // Read before registering, since AnchorControl replaces the panel's window procedure; this value
  // is what the release must put back.
  WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(panel, GWLP_WNDPROC));
  AnchorControl(panel, 1, 1, 1, 1, nullptr);
  AnchorControl(a, 0, 1, 0, 0, panel);
  AnchorControl(b, 0, 1, 0, 0, panel);
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(panel, GWLP_WNDPROC)), own);
  // Destroyed while still registered, so the next layout pass has to cope with a control that is
  // gone and still place its sibling: 10 + 40 = 50.
  DestroyWindow(a);
  Resize(40, 0);
  ExpectRect(b, 50, 40, 50, 20);
  // The list for the top window also holds controls nested in a container, in order of
  // registration.
  EXPECT_EQ(AnchoredControls(top), (std::vector<HWND>{panel, b}));
  ReleaseAnchoring();
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(panel, GWLP_WNDPROC)), own);
  EXPECT_TRUE(AnchoredControls(top).empty());
  Resize(40, 0);  // nothing follows any more
  ExpectRect(b, 50, 40, 50, 20);
}
