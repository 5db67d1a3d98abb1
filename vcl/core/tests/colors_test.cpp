/*
 * Checks that a TColor keeps red in its lowest byte, then green, then blue, and that ColorToRGB
 * turns system colour values into plain RGB ones while keeping the channels of other values.
 */
#include "vcl/core/colors.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(Colors, ChannelsSitInTheirBytes) {
  constexpr TColor c = RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(c, 0x00563412);
  EXPECT_EQ(GetRValue(c), 0x12);
  EXPECT_EQ(GetGValue(c), 0x34);
  EXPECT_EQ(GetBValue(c), 0x56);
  // The low byte of clInvalid is full, so it reads as 255 red.
  EXPECT_EQ(GetRValue(clInvalid), 0xFF);
}

TEST(Colors, ColorToRgbResolvesSystemColoursToTheClassicScheme) {
  struct Case {
    TColor color;
    TColor rgb;
  };
  const Case cases[] = {
      {clBtnFace, RGB(192, 192, 192)},
      {clWindowText, RGB(0, 0, 0)},
      {clSystemColor | 5, RGB(255, 255, 255)},  // COLOR_WINDOW
      {clSystemColor | 200, clBlack},           // no such system colour
      {RGB(1, 2, 3), RGB(1, 2, 3)},
      {0x02000000 | RGB(9, 8, 7), RGB(9, 8, 7)},  // a palette-relative value keeps its colour
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
  }
}

}  // namespace
}  // namespace vcl
