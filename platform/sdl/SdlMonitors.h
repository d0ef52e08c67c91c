// SPDX-License-Identifier: Zlib
// The monitors and their work areas as SDL lists them, for the placement
// rules of geometry/Placement.h.
#pragma once

#include "geometry/Placement.h"

namespace platform {

// The monitors now, on X11: SDL's display 0 is the primary one (SDL 2.26
// lists XRandR's primary output first, or the first output when none is
// primary; on a screen other than the first, the whole screen is its one
// display: x11/X11Screen.h). None on other drivers: elsewhere no program
// chooses its place (Wayland), or there is no desktop (the offscreen
// driver), and frames go where the form says.
Monitors CurrentMonitors();

}  // namespace platform
