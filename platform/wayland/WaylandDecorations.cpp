// SPDX-License-Identifier: Zlib
#include "wayland/WaylandDecorations.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstring>

#include "sdl/SdlDriver.h"

namespace platform {
namespace {

// Whether the compositor offers server-side decorations (the xdg-decoration
// protocol), asked on a queue of our own so that SDL's events stay SDL's.
bool OffersServerDecorations(wl_display* display) {
  wl_event_queue* queue = wl_display_create_queue(display);
  if (!queue) return false;
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  bool offered = false;
  if (wrapper) {
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
          if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    if (registry) {
      wl_registry_add_listener(registry, &listener, &offered);
      wl_display_roundtrip_queue(display, queue);
      wl_registry_destroy(registry);
    }
    wl_proxy_wrapper_destroy(wrapper);
  }
  wl_event_queue_destroy(queue);
  return offered;
}

}  // namespace

FrameExtents DrawnDecorationsOf(SDL_Window* window) {
  FrameExtents edges;
  // Asked of another driver, SDL would leave an error message behind.
  if (!window || !VideoDriverIs("wayland") || (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS))
    return edges;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display)
    return edges;
  if (!OffersServerDecorations(info.info.wl.display)) edges.top = kLibdecorTitleHeight;
  return edges;
}

}  // namespace platform
