// SPDX-License-Identifier: Zlib
// RGB(r, g, b) packs a colour as a TColor holds it, red in the low byte, so
// that it can be given wherever a TColor is taken, at compile time too.
#include <gtest/gtest.h>

#include "api/Win32Types.h"
#include "vcl/Graphics.h"

namespace {

TEST(RgbTest, PacksAsATColorHoldsIt) {
  constexpr TColor background = RGB(32, 16, 48);
  EXPECT_EQ(background, 0x00301020);
  const struct {
    BYTE r, g, b;
    TColor color;
  } cases[] = {
      {0, 0, 0, clBlack},  {255, 0, 0, clRed},       {0, 255, 0, clLime},
      {0, 0, 255, clBlue}, {255, 255, 255, clWhite}, {0x12, 0x34, 0x56, 0x00563412},
  };
  for (const auto& c : cases) {
    const TColor color = RGB(c.r, c.g, c.b);
    EXPECT_EQ(color, c.color) << int{c.r} << "," << int{c.g} << "," << int{c.b};
    EXPECT_EQ(color & clSystemColor, 0) << "never a system colour";
  }
}

}  // namespace
