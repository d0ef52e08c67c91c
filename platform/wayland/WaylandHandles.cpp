// SPDX-License-Identifier: Zlib
#include "wayland/WaylandHandles.h"

#include <SDL_syswm.h>

namespace platform {

WaylandHandles LookUpWaylandHandles(SDL_Window* window) {
  if (!window) return {};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return {};
  return {info.info.wl.display, info.info.wl.surface};
}

}  // namespace platform
