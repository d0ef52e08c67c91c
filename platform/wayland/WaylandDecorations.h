// SPDX-License-Identifier: Zlib
// Who draws a Wayland window's title bar, and how high it is where the
// program draws it. SDL 2.26 decorates its windows through libdecor when the
// compositor offers no server-side decorations (weston and mutter offer
// none, KWin does): libdecor's plugin then draws a title bar above the
// surface, outside the window's size, and SDL tells nobody its size.
#pragma once

#include <SDL.h>

#include "geometry/Shapes.h"
#include "wayland/WaylandHandles.h"

namespace platform {

// The height of the title bar libdecor's cairo plugin draws (Debian's
// libdecor-0-plugin-1-cairo), in window units.
constexpr int kLibdecorTitleHeight = 24;

// The edges the program's own decorations add around a Wayland window's
// surface: libdecor's title bar where the compositor draws none, nothing
// where it does (or for empty handles: another driver). A round trip to the
// compositor.
FrameExtents DrawnDecorationsOf(SDL_Window* window, const WaylandHandles& handles);

// Before a hidden window is destroyed: the frame libdecor decorates it with
// (its title bar, and the toplevel itself) is let go of. SDL 2.26 hides a
// libdecor window by leaving its toplevel in place without a buffer, where
// weston keeps the keyboard focus, for nobody; and SDL's destroy leaves the
// frame pointing at the window's freed data, which libdecor follows at the
// compositor's next word to the toplevel. Once the frame is gone the
// compositor gives the keyboard back as for any window that goes, and the
// window can be destroyed. True when that is so: the window has no libdecor
// frame any more (or never had one); false when one is left. The toplevel is
// asked of SDL here, on each call: SDL makes it as it shows a window, so no
// handle kept from before would do. Only on Wayland (its row of
// WindowSystem.h).
bool ReleaseDrawnDecorations(SDL_Window* window);

}  // namespace platform
