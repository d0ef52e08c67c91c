// SPDX-License-Identifier: Zlib
#include "sdl/SdlHandles.h"

namespace platform {

// Each asks SDL only on its own driver.
WindowHandles LookUpHandles(SDL_Window* window) {
  return {LookUpX11Handles(window), LookUpWaylandHandles(window)};
}

}  // namespace platform
