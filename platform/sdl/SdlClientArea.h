// SPDX-License-Identifier: Zlib
// SDL places and sizes a window's client area; the frame a form asks for is
// that and what the window manager adds around it (geometry/NativeGeometry.h).
#pragma once

#include <SDL.h>

#include "geometry/NativeGeometry.h"

namespace platform {

// The window's client area has the size of `client` now.
bool ClientSizeIs(SDL_Window* window, const Rect& client);

}  // namespace platform
