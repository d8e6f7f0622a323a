// The Options window at the display's scale: its size and controls the 96-DPI design scaled,
// every text whole, and laid out again on a display of another scale.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/dpi.h"
#include "platform/platform_state.h"
#include "settings/setup_window.h"
#include "support/e2e_driver.h"
#include "support/scaled_layout.h"
#include "support/setup_window_table.h"
#include "support/window_lookup.h"

namespace {

// A timer callback gets no argument of the caller's choosing, so the checks and the flag that they
// ran are shared through these two.
std::function<void()> WhileOpen;
bool Ran = false;

// Runs the checks once the window is up, then closes it.
void CALLBACK CheckAndClose(HWND, UINT, UINT_PTR, DWORD) {
  // Ticks that come before the window exists do nothing; the next one looks again.
  if (!setup_window::Handle || Ran) return;
  // Set before the checks, so a tick dispatched while they send messages cannot start them a
  // second time.
  Ran = true;
  WhileOpen();
  PostMessageA(setup_window::Handle, WM_CLOSE, 0, 0);
}

// RunSetupWindow returns only once the window has closed, so the checks run from a thread timer
// whose ticks the window's own message loop dispatches.
void RunSetupWindowWith(std::function<void()> checks) {
  WhileOpen = std::move(checks);
  Ran = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, CheckAndClose);
  RunSetupWindow();
  KillTimer(nullptr, timer);
  EXPECT_TRUE(Ran) << "the Options window did not open";
}

// Sizes may be a pixel off for rounding, but the list's single column must match its client width
// exactly.
void ExpectLayout(int dpi) {
  RECT client = e2e::ClientRectOf(setup_window::Handle);
  EXPECT_NEAR(client.right, AtDpi(SetupWindowWidth, dpi), 1.0);
  EXPECT_NEAR(client.bottom, AtDpi(SetupWindowHeight, dpi), 1.0);
  for (const ExpectedControl& c : ExpectedSetupWindowControls()) ExpectScaledPlace(SetupControl(c.number), c, dpi);
  // An 8-point font: 8 * 96 / 72 is about 10.7 pixels at 96 DPI, and 16 at 144.
  EXPECT_NEAR(FontEmHeight(SetupControl(CloseButton)), 8 * dpi / 72.0, 1.0);
  RECT list = e2e::ClientRectOf(SetupControl(FavoritesList));
  EXPECT_EQ(SendMessageA(SetupControl(FavoritesList), LVM_GETCOLUMNWIDTH, 0, 0), list.right);
}

}  // namespace

TEST(ScaledSetupWindow, ControlsAreTheDesignScaledWithEveryTextWhole) {
  ExpectDisplayDpiAsNamed();
  const int dpi = DisplayDpi();
  RunSetupWindowWith([dpi] {
    EXPECT_EQ(WindowDpi(setup_window::Handle), dpi);
    ExpectLayout(dpi);
    RECT outer = e2e::ScreenRectOf(setup_window::Handle);
    // Centred on the primary screen, with the same integer halving of the space left over.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    ExpectWholeTexts(setup_window::Handle, ExpectedSetupWindowControls());
  });
}

TEST(ScaledSetupWindow, MovingToADisplayOfAnotherScaleLaysOutAgain) {
  // Picks a scale that differs from the display's: 96 when it is at 144, otherwise 144.
  const int dpi = DisplayDpi(), other = dpi == 144 ? 96 : 144;
  RunSetupWindowWith([dpi, other] {
    RECT start = e2e::ScreenRectOf(setup_window::Handle);
    // Windows suggests where the window goes; its size follows from the new scale.
    RECT suggested = {start.left + 30, start.top + 20, start.left + 130, start.top + 120};
    // The suggested rectangle is only 100 by 100, so ExpectLayout fails if its size is taken along
    // with its position.
    SendMessageA(setup_window::Handle, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    RECT moved = e2e::ScreenRectOf(setup_window::Handle);
    EXPECT_EQ(moved.left, start.left + 30);
    EXPECT_EQ(moved.top, start.top + 20);
    ExpectLayout(other);
    SendMessageA(setup_window::Handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&start));
    RECT back = e2e::ScreenRectOf(setup_window::Handle);
    // Going there and back must restore the exact rectangle, with no rounding left over.
    EXPECT_TRUE(EqualRect(&back, &start));
    ExpectLayout(dpi);
  });
}
