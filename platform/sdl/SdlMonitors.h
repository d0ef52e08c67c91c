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
// driver), and frames go where the form says. Each work area is a round
// trip to the X server (SDL reads _NET_WORKAREA every time).
Monitors ListMonitors();

// The monitors as last listed, listed again only once the window system has
// said they changed (a monitor added, removed or moved: SDL's display
// events; a panel that came or went: the root's work area, which the
// window manager watch sees), so that reading a window's frame costs no
// round trip.
class KeptMonitors {
 public:
  const Monitors& Now() {
    if (!known_) {
      monitors_ = ListMonitors();
      known_ = true;
    }
    return monitors_;
  }
  void Changed() { known_ = false; }

 private:
  Monitors monitors_;
  bool known_ = false;
};

}  // namespace platform
