// SPDX-License-Identifier: Zlib
// What a window is to its window system: on X11 its connection and X
// window, on Wayland its connection and surface. Looked up once where a
// window is made or attached (WindowSystem::HandlesOf, from
// SdlState::Attach), and kept: the calls that need them take them from
// there instead of asking SDL each time.
#pragma once

#include "wayland/WaylandHandles.h"
#include "x11/X11Window.h"

namespace platform {

// Only the running window system's part is filled in; both are empty on
// SDL's other drivers.
struct WindowHandles {
  X11Handles x11;
  WaylandHandles wayland;
};

}  // namespace platform
