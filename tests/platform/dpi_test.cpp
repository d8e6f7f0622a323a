// The arithmetic of the display scale: lengths, rectangles and font sizes at a DPI.
#include <gtest/gtest.h>

#include "platform/dpi.h"

TEST(ScaleToDpi, RoundsToTheNearestPixelHalvesAwayFromZero) {
  struct Case {
    int length, dpi, scaled;
  } cases[] = {
      {0, 144, 0},      {1, 144, 2},      {3, 144, 5},     {583, 144, 875}, {682, 144, 1023},
      {-11, 144, -17},  {-1, 144, -2},    {10, 120, 13},   {7, 120, 9},     {100, 96, 100},
      {5, 192, 10},     {40, 168, 70},    {383, 120, 479}, {1, 72, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleToDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi;
}

TEST(ScaledRect, EdgesThatMeetAtTheDesignScaleMeetAtEveryScale) {
  RECT r = ScaledRect(0, 384, 256, 181, 144);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 576);
  EXPECT_EQ(r.right, 384);
  EXPECT_EQ(r.bottom, 848);
  // Two controls side by side stay side by side, each within a pixel of its size scaled.
  for (int dpi : {96, 120, 144, 168, 192, 240}) {
    RECT left = ScaledRect(7, 44, 97, 19, dpi), right = ScaledRect(104, 44, 83, 19, dpi);
    EXPECT_EQ(left.right, right.left) << dpi;
    EXPECT_NEAR(left.right - left.left, 97 * dpi / 96.0, 1.0) << dpi;
    EXPECT_NEAR(right.right - right.left, 83 * dpi / 96.0, 1.0) << dpi;
    EXPECT_NEAR(left.bottom - left.top, 19 * dpi / 96.0, 1.0) << dpi;
  }
}

TEST(FontHeightForPoints, IsTheEmHeightInPixels) {
  struct Case {
    int points, dpi, height;
  } cases[] = {{8, 96, -11}, {8, 144, -16}, {10, 96, -13}, {10, 144, -20}, {12, 96, -16}, {12, 144, -24}, {9, 120, -15}};
  for (const Case& c : cases) EXPECT_EQ(FontHeightForPoints(c.points, c.dpi), c.height) << c.points << " at " << c.dpi;
}
