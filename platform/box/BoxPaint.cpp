// SPDX-License-Identifier: Zlib
#include "box/BoxPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

struct Colour {
  Uint8 r, g, b;
};

constexpr Colour kTextArea{255, 255, 255};
constexpr Colour kBand{240, 240, 240};
constexpr Colour kBandLine{223, 223, 223};
constexpr Colour kInk{26, 26, 26};
constexpr Colour kButtonFace{225, 225, 225};
constexpr Colour kButtonEdge{173, 173, 173};
constexpr Colour kFocusFace{229, 241, 251};
constexpr Colour kFocusEdge{0, 120, 215};
constexpr Colour kPressedFace{204, 228, 247};
constexpr Colour kPressedEdge{0, 84, 153};
constexpr Colour kInformation{0, 99, 177};
constexpr Colour kWarning{255, 185, 0};
constexpr Colour kError{232, 17, 35};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};

void Fill(SDL_Surface* s, const BoxRect& r, Colour c) {
  SDL_Rect rect{r.x, r.y, r.width, r.height};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

void Frame(SDL_Surface* s, const BoxRect& r, int thickness, Colour c) {
  Fill(s, {r.x, r.y, r.width, thickness}, c);
  Fill(s, {r.x, r.y + r.height - thickness, r.width, thickness}, c);
  Fill(s, {r.x, r.y, thickness, r.height}, c);
  Fill(s, {r.x + r.width - thickness, r.y, thickness, r.height}, c);
}

// Text with its top left at (x, y); SDL_ttf blends it over what is there.
void DrawText(SDL_Surface* s, const BoxTextLibraries& ttf, TTF_Font* font, const std::string& utf8, int x,
              int y, Colour c) {
  if (utf8.empty()) return;  // SDL_ttf makes no surface for empty text
  SDL_Surface* text = ttf.TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{c.r, c.g, c.b, 255});
  if (!text) return;
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, text->w, text->h};
  SDL_BlitSurface(text, nullptr, s, &at);
  SDL_FreeSurface(text);
}

void DrawCentredText(SDL_Surface* s, const BoxTextLibraries& ttf, TTF_Font* font, const std::string& utf8,
                     const BoxRect& r, Colour c) {
  int w = 0, h = 0;
  if (ttf.TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return;
  DrawText(s, ttf, font, utf8, r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, c);
}

// Whether a point of the icon's square (0..1 each way) is inside its shape.
bool InsideShape(BoxIcon icon, double x, double y) {
  if (icon != BoxIcon::Warning) return (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5) <= 0.25;
  // A triangle standing on its base: apex at the top middle.
  const double top = 0.04, bottom = 0.94;
  if (y < top || y > bottom) return false;
  const double half = 0.5 * (y - top) / (bottom - top);
  return std::fabs(x - 0.5) <= half;
}

// The icon's shape, smoothed by sampling each pixel 4 by 4 times.
void DrawShape(SDL_Surface* s, const BoxRect& r, BoxIcon icon, Colour c) {
  if (SDL_LockSurface(s) != 0) return;
  constexpr int kSamples = 4;
  for (int py = std::max(0, r.y); py < std::min(s->h, r.y + r.height); ++py) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
    for (int px = std::max(0, r.x); px < std::min(s->w, r.x + r.width); ++px) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          inside += InsideShape(icon, (px - r.x + (sx + 0.5) / kSamples) / r.width,
                                (py - r.y + (sy + 0.5) / kSamples) / r.height);
      if (inside == 0) continue;
      const int a = inside * 255 / (kSamples * kSamples);
      Uint8 br, bg, bb;
      SDL_GetRGB(row[px], s->format, &br, &bg, &bb);
      auto mix = [a](Uint8 top, Uint8 under) {
        return static_cast<Uint8>((top * a + under * (255 - a)) / 255);
      };
      row[px] = SDL_MapRGB(s->format, mix(c.r, br), mix(c.g, bg), mix(c.b, bb));
    }
  }
  SDL_UnlockSurface(s);
}

void DrawIcon(SDL_Surface* s, const BoxRect& r, BoxIcon icon, const BoxTextLibraries& ttf, TTF_Font* font) {
  Colour shape = kInformation, sign = kWhite;
  const char* mark = "i";
  switch (icon) {
    case BoxIcon::None: return;
    case BoxIcon::Information: break;
    case BoxIcon::Question: mark = "?"; break;
    case BoxIcon::Warning: shape = kWarning, sign = kBlack, mark = "!"; break;
    case BoxIcon::Error: shape = kError, mark = u8"×"; break;
  }
  DrawShape(s, r, icon, shape);
  // The triangle's sign sits lower, where the triangle is wide.
  const BoxRect signArea = icon == BoxIcon::Warning ? BoxRect{r.x, r.y + r.height / 8, r.width, r.height} : r;
  DrawCentredText(s, ttf, font, mark, signArea, sign);
}

void DrawButton(SDL_Surface* s, const BoxRect& r, const char* label, const BoxTextLibraries& ttf,
                TTF_Font* font, int lineWidth, bool focused, bool pressed) {
  const Colour face = pressed ? kPressedFace : focused ? kFocusFace : kButtonFace;
  const Colour edge = pressed ? kPressedEdge : focused ? kFocusEdge : kButtonEdge;
  Fill(s, r, face);
  Frame(s, r, focused ? 2 * lineWidth : lineWidth, edge);
  DrawCentredText(s, ttf, font, label, r, kInk);
}

}  // namespace

BoxLayout LayOutBoxWithFonts(const std::string& textUtf8, const BoxStyle& style, const BoxFonts& fonts,
                             int screenWidth, int screenHeight, double scale) {
  const BoxTextLibraries& ttf = fonts.Calls();
  TTF_Font* font = fonts.Text();
  const TextWidth width = [&ttf, font, scale](const std::string& s) {
    int w = 0, h = 0;
    return s.empty() || ttf.TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0
               ? 0
               : static_cast<int>(std::ceil(w / scale));
  };
  std::vector<std::string> labels;
  for (const BoxButton& b : style.buttons) labels.push_back(b.label);
  const auto logical = [scale](int device) { return static_cast<int>(std::lround(device / scale)); };
  const BoxLayout layout =
      LayOutBox(textUtf8, style.icon != BoxIcon::None, labels, logical(ttf.TTF_FontLineSkip(font)), width,
                logical(screenWidth), logical(screenHeight));
  return scale == 1 ? layout : ScaleLayout(layout, scale);
}

void PaintBox(SDL_Surface* canvas, const BoxLayout& layout, const BoxStyle& style, const BoxFonts& fonts,
              const BoxLook& look) {
  Fill(canvas, {0, 0, canvas->w, layout.bandTop}, kTextArea);
  Fill(canvas, {0, layout.bandTop, canvas->w, canvas->h - layout.bandTop}, kBand);
  Fill(canvas, {0, layout.bandTop, canvas->w, layout.lineWidth}, kBandLine);
  DrawIcon(canvas, layout.icon, style.icon, fonts.Calls(), fonts.Mark());
  for (size_t i = 0; i < layout.lines.size(); ++i)
    DrawText(canvas, fonts.Calls(), fonts.Text(), layout.lines[i], layout.textX,
             layout.textY + static_cast<int>(i) * layout.lineHeight, kInk);
  for (size_t i = 0; i < layout.buttons.size() && i < style.buttons.size(); ++i)
    DrawButton(canvas, layout.buttons[i], style.buttons[i].label, fonts.Calls(), fonts.Text(),
               layout.lineWidth, i == look.focused, static_cast<int>(i) == look.pressed);
}

}  // namespace platform
