// The quick-open palette at the display's scale (the test runs at 96 and at 144 DPI): its size,
// its controls and their font scaled from the 96-DPI design, whole rows in its list.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/message_pump.h"
#include "support/e2e_driver.h"
#include "support/fake_palette_host.h"
#include "support/scaled_layout.h"

namespace {

TEST(ScaledPalette, SizedForTheDisplayScale) {
  ExpectDisplayDpiAsNamed();
  const int dpi = DisplayDpi();
  OwnerWindow owner(20, 20, 1400, 900);
  FakePaletteHost host;
  for (int i = 0; i < 100; ++i) host.paths.push_back("Drawing/Sprites/Sprite" + std::to_string(i) + ".pb");
  PaletteWindow palette(owner.Handle(), host);
  palette.Open(PaletteWindow::Mode::Templates);
  e2e::SetTextOf(palette.Field(), "sprite");
  PumpWaitingMessages();

  const RECT client = e2e::ClientRectOf(palette.Handle());
  EXPECT_NEAR(client.right, AtDpi(PaletteDesignWidth, dpi), 1.0);
  EXPECT_NEAR(client.bottom, AtDpi(PaletteDesignHeight, dpi), 1.0);
  const RECT field = e2e::RectInParent(palette.Field()), list = e2e::RectInParent(palette.List());
  EXPECT_NEAR(field.left, AtDpi(4, dpi), 1.0);
  EXPECT_NEAR(field.bottom - field.top, AtDpi(22, dpi), 1.0);
  EXPECT_NEAR(client.bottom - list.bottom, AtDpi(4, dpi), 1.0);
  EXPECT_NEAR(FontEmHeight(palette.Field()), 8 * dpi / 72.0, 1.0);
  EXPECT_NEAR(FontEmHeight(palette.List()), 8 * dpi / 72.0, 1.0);

  // The rows shown fit the list whole, the column fills it, and the field's text shows whole.
  const int shown = ListView_GetItemCount(palette.List());
  ASSERT_GT(shown, 0);
  RECT last = {LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(ListView_GetItemRect(palette.List(), shown - 1, &last, LVIR_BOUNDS));
  EXPECT_LE(last.bottom, e2e::ClientRectOf(palette.List()).bottom);
  EXPECT_EQ(SendMessageW(palette.List(), LVM_GETCOLUMNWIDTH, 0, 0), e2e::ClientRectOf(palette.List()).right);
  const InkBox ink = TextInkInControl(palette.Field());
  EXPECT_GE(ink.Width(), TextInkAlone(palette.Field()).Width());  // not clipped
  EXPECT_GT(ink.Height(), 0);
}

}  // namespace
