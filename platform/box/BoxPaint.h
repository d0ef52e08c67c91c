// SPDX-License-Identifier: Zlib
// Draws a laid-out message box into a 32-bit ARGB surface with plain pixel
// work and SDL_ttf's text, so no GL is needed anywhere.
#pragma once

#include <SDL.h>

#include <string>

#include "box/BoxFonts.h"
#include "box/BoxLayout.h"
#include "box/BoxStyle.h"

namespace platform {

// The buttons' state as the user sees it.
struct BoxLook {
  size_t focused = 0;  // ringed: Enter and Space press it
  int pressed = -1;    // held down under the pointer, -1: none
};

// Where the parts of a box with that text and style go, measured with its
// fonts, for a screen of that size in device pixels (0: unknown). With a
// scale, the fonts are opened at it: the box is laid out in logical units
// and then scaled, so that its text and marks are drawn with every pixel.
BoxLayout LayOutBoxWithFonts(const std::string& textUtf8, const BoxStyle& style, const BoxFonts& fonts,
                             int screenWidth, int screenHeight, double scale = 1);

// `canvas` is ARGB8888 and at least the layout's size.
void PaintBox(SDL_Surface* canvas, const BoxLayout& layout, const BoxStyle& style, const BoxFonts& fonts,
              const BoxLook& look);

}  // namespace platform
