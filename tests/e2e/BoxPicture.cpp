// SPDX-License-Identifier: Zlib
#include "BoxPicture.h"

#include <gtest/gtest.h>

#include "box/BoxPaint.h"
#include "box/BoxStyle.h"

namespace sferon::test {

std::optional<Image> PictureOfBox(const std::string& textUtf8, UINT style, int screenWidth, int screenHeight,
                                  double scale) {
  platform::BoxFonts fonts;
  std::string why;
  if (!fonts.Open(why, scale)) {
    ADD_FAILURE() << why;
    return std::nullopt;
  }
  const platform::BoxStyle box = platform::BoxStyleOf(style);
  const platform::BoxLayout layout =
      platform::LayOutBoxWithFonts(textUtf8, box, fonts, screenWidth, screenHeight, scale);
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return std::nullopt;
  platform::BoxLook look;
  look.focused = box.defaultButton;
  platform::PaintBox(canvas, layout, box, fonts, look);
  Image image(canvas->w, canvas->h);
  for (int y = 0; y < canvas->h; ++y)
    for (int x = 0; x < canvas->w; ++x) {
      const Uint32 p = static_cast<const Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x];
      image.setPixel(
          x, y, Rgb{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    }
  SDL_FreeSurface(canvas);
  return image;
}

}  // namespace sferon::test
