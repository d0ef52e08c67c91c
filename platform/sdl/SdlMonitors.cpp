// SPDX-License-Identifier: Zlib
#include "sdl/SdlMonitors.h"

#include <SDL.h>

#include "sdl/SdlDriver.h"
#include "sdl/WindowSystem.h"

namespace platform {

Monitors ListMonitors() {
  Monitors m;
  if (!TheWindowSystem().PlacesAmongMonitors()) return m;
  SDL_Rect primary;
  if (SDL_GetDisplayBounds(0, &primary) == 0) {
    m.originX = primary.x;
    m.originY = primary.y;
  }
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      m.workAreas.push_back({r.x, r.y, r.w, r.h});
  }
  return m;
}

}  // namespace platform
