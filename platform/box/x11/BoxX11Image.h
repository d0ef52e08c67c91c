// SPDX-License-Identifier: Zlib
// Draws the box's picture on its X11 window where SDL's window surface knows
// no format for the window's pixels: a 30-bit screen, or an 8-bit one. The
// picture fills a child window in the screen's default visual and colour
// map, whose colours show with or without a window manager to install a
// map (SDL picks an 8-bit TrueColor visual with a map of its own where the
// screen's default is PseudoColor), as that window's background: the X
// server draws it again wherever it is uncovered. The child takes no input:
// the pointer's events go on to the box's window. Every call does nothing,
// and answers false, for empty handles (other drivers).
#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "x11/X11Window.h"

struct _XImage;  // Xlib's XImage
struct _XGC;     // what Xlib's GC points to

namespace platform {

class X11BoxImage {
 public:
  X11BoxImage() = default;
  ~X11BoxImage();
  X11BoxImage(const X11BoxImage&) = delete;
  X11BoxImage& operator=(const X11BoxImage&) = delete;

  // For a picture of that size on the box's window; false where this cannot
  // draw it (a visual of a kind it does not know).
  bool Open(const X11Handles& box, int width, int height);
  bool IsOpen() const { return image_ != nullptr; }
  // `canvas` is ARGB8888, at least the size given to Open.
  void Present(SDL_Surface* canvas);

 private:
  unsigned long PixelOf(Uint32 argb);
  unsigned long NearestInColourMap(Uint8 r, Uint8 g, Uint8 b);

  _XDisplay* display_ = nullptr;
  unsigned long picture_ = 0;  // the child window; it goes with the box's window
  unsigned long pixmap_ = 0;   // its background
  _XImage* image_ = nullptr;
  _XGC* gc_ = nullptr;
  bool trueColour_ = false;  // pixels from masks; else entries of the colour map
  unsigned long masks_[3] = {0, 0, 0};
  unsigned long colourMap_ = 0;
  int colourMapSize_ = 0;
  std::unordered_map<Uint32, unsigned long> allocated_;  // colour to the entry allocated for it
  // Once the map is full: its entries as they were then, and the nearest
  // entry found for a colour.
  struct Entry {
    unsigned long pixel;
    Uint8 r, g, b;
  };
  std::vector<Entry> entries_;
  std::unordered_map<Uint32, unsigned long> nearest_;
};

}  // namespace platform
