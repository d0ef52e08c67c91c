// SPDX-License-Identifier: Zlib
// Where on the desktop a form's frame goes when there are several monitors.
// As on Windows, whose primary monitor has the desktop's origin, a form's
// Left and Top are measured from the primary monitor's corner; and a frame
// whose top edge would be on no monitor (a place beside or above the
// monitors, or in the gap that monitors of different heights leave) is
// moved so that its title bar can be reached.
#pragma once

#include <vector>

#include "core/Backend.h"

namespace platform {

struct Monitors {
  // The primary monitor's corner in the window system's coordinates.
  int originX = 0, originY = 0;
  // Each monitor's area less panels and docks, in those coordinates.
  std::vector<Rect> workAreas;
};

// The monitors now, on X11: SDL's display 0 is the primary one (SDL 2.26
// lists XRandR's primary output first, or the first output when none is
// primary; on a screen other than the first, the whole screen is its one
// display: SdlX11Screen.h). None on other drivers.
Monitors CurrentMonitors();

// `frame`, measured from the primary monitor's corner, in the window
// system's coordinates, its top edge moved onto the work area it is closest
// to if it lies on none: a title bar stays where it can be grabbed.
Rect PlaceFrame(const Rect& frame, const Monitors& monitors);

// The other way: a frame in the window system's coordinates as a form's.
Rect FrameOfForm(const Rect& placed, const Monitors& monitors);

}  // namespace platform
