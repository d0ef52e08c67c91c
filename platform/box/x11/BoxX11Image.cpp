// SPDX-License-Identifier: Zlib
#include "box/x11/BoxX11Image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "x11/X11Window.h"

namespace platform {
namespace {

// An 8-bit channel scaled to the bits of `mask` and put in their place.
unsigned long InMask(Uint8 value, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long top = mask >> shift;
  return ((value * top + 127) / 255) << shift;
}

}  // namespace

X11BoxImage::~X11BoxImage() {
  if (image_) XDestroyImage(image_);  // frees its pixels too
  if (!display_) return;
  if (gc_) XFreeGC(display_, gc_);
  if (pixmap_) XFreePixmap(display_, pixmap_);
  if (!allocated_.empty()) {
    std::vector<unsigned long> pixels;
    for (const auto& entry : allocated_) pixels.push_back(entry.second);
    XFreeColors(display_, colourMap_, pixels.data(), static_cast<int>(pixels.size()), 0);
  }
  XFlush(display_);
}

bool X11BoxImage::Open(const X11Handles& box, int width, int height) {
  if (image_ || width <= 0 || height <= 0 || !box) return false;
  Display* display = box.display;
  const Window window = box.window;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a)) return false;
  Screen* screen = a.screen;
  Visual* visual = DefaultVisualOfScreen(screen);
  const int depth = DefaultDepthOfScreen(screen);
  const int kind = visual->c_class;
  trueColour_ = kind == TrueColor || kind == DirectColor;
  if (!trueColour_ && kind != PseudoColor && kind != StaticColor && kind != GrayScale && kind != StaticGray)
    return false;
  XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image) return false;
  image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), height));
  if (!image->data) {
    XDestroyImage(image);
    return false;
  }
  display_ = display;
  image_ = image;
  colourMap_ = DefaultColormapOfScreen(screen);
  colourMapSize_ = visual->map_entries;
  masks_[0] = visual->red_mask, masks_[1] = visual->green_mask, masks_[2] = visual->blue_mask;
  // A visual other than its parent's needs a colour map and a border pixel
  // of its own.
  XSetWindowAttributes child{};
  child.colormap = colourMap_;
  child.border_pixel = 0;
  child.background_pixel = WhitePixelOfScreen(screen);
  picture_ = XCreateWindow(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           0, depth, InputOutput, visual, CWColormap | CWBorderPixel | CWBackPixel, &child);
  pixmap_ = XCreatePixmap(display, picture_, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          static_cast<unsigned>(depth));
  gc_ = XCreateGC(display, pixmap_, 0, nullptr);
  XSetWindowBackgroundPixmap(display, picture_, pixmap_);
  XMapWindow(display, picture_);
  XFlush(display);
  return true;
}

unsigned long X11BoxImage::PixelOf(Uint32 argb) {
  const Uint8 r = static_cast<Uint8>(argb >> 16), g = static_cast<Uint8>(argb >> 8),
              b = static_cast<Uint8>(argb);
  if (trueColour_) return InMask(r, masks_[0]) | InMask(g, masks_[1]) | InMask(b, masks_[2]);
  const Uint32 rgb = argb & 0xFFFFFF;
  if (const auto it = allocated_.find(rgb); it != allocated_.end()) return it->second;
  XColor c{};
  c.red = static_cast<unsigned short>(r * 257), c.green = static_cast<unsigned short>(g * 257);
  c.blue = static_cast<unsigned short>(b * 257);
  c.flags = DoRed | DoGreen | DoBlue;
  // A full colour map (other programs' colours, or the text's many shades)
  // gives the nearest colour it has.
  if (!XAllocColor(display_, colourMap_, &c)) return NearestInColourMap(r, g, b);
  allocated_[rgb] = c.pixel;
  return c.pixel;
}

unsigned long X11BoxImage::NearestInColourMap(Uint8 r, Uint8 g, Uint8 b) {
  const Uint32 rgb = (Uint32{r} << 16) | (Uint32{g} << 8) | b;
  if (const auto it = nearest_.find(rgb); it != nearest_.end()) return it->second;
  if (entries_.empty() && colourMapSize_ > 0) {
    std::vector<XColor> map(static_cast<size_t>(colourMapSize_));
    for (size_t i = 0; i < map.size(); ++i) map[i].pixel = i;
    XQueryColors(display_, colourMap_, map.data(), colourMapSize_);
    for (const XColor& c : map)
      entries_.push_back({c.pixel, static_cast<Uint8>(c.red >> 8), static_cast<Uint8>(c.green >> 8),
                          static_cast<Uint8>(c.blue >> 8)});
  }
  unsigned long best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (const Entry& e : entries_) {
    const long dr = e.r - r, dg = e.g - g, db = e.b - b;
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) bestDistance = distance, best = e.pixel;
  }
  nearest_[rgb] = best;
  return best;
}

void X11BoxImage::Present(SDL_Surface* canvas) {
  if (!image_ || !canvas || SDL_LockSurface(canvas) != 0) return;
  const int width = std::min(image_->width, canvas->w), height = std::min(image_->height, canvas->h);
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) + y * canvas->pitch);
    for (int x = 0; x < width; ++x) XPutPixel(image_, x, y, PixelOf(row[x]));
  }
  SDL_UnlockSurface(canvas);
  XPutImage(display_, pixmap_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
  XClearWindow(display_, picture_);
  XFlush(display_);
}

}  // namespace platform
