// SPDX-License-Identifier: Zlib
// Who draws a Wayland window's title bar, and how high it is where the
// program draws it. SDL 2.26 decorates its windows through libdecor when the
// compositor offers no server-side decorations (weston and mutter offer
// none, KWin does): libdecor's plugin then draws a title bar above the
// surface, outside the window's size, and SDL tells nobody its size.
#pragma once

#include <SDL.h>

#include "geometry/Shapes.h"

namespace platform {

// The height of the title bar libdecor's cairo plugin draws (Debian's
// libdecor-0-plugin-1-cairo), in window units.
constexpr int kLibdecorTitleHeight = 24;

// The edges the program's own decorations add around a Wayland window's
// surface: libdecor's title bar where the compositor draws none, nothing
// where it does (or on another driver). A round trip to the compositor.
FrameExtents DrawnDecorationsOf(SDL_Window* window);

}  // namespace platform
