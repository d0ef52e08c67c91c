// SPDX-License-Identifier: Zlib
// The window GL draws into now, and its swap, as the window system has
// them: through SDL's GL, or on X11 through GLX, which the backend binds
// itself there. Apart from the form's headers, whose names clash with
// Xlib's.
#pragma once

#include <SDL.h>

namespace sferon::bench {

// Null when no context is current.
SDL_Window* CurrentGlWindow();
// Presents the current window's frame with the window system's own swap.
void SwapCurrentGlWindow();

}  // namespace sferon::bench
