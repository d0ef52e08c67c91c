// SPDX-License-Identifier: Zlib
#include "wayland/WaylandDecorations.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>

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

// libdecor makes a frame's toplevel itself, and listens to it with the frame
// as its data; SDL's own toplevels (the xdg-decoration path) have SDL's
// listener. The listener's home tells which library made the toplevel.
void* LibdecorFrameOf(xdg_toplevel* toplevel, void*& library) {
  auto* proxy = reinterpret_cast<wl_proxy*>(toplevel);
  const void* listener = wl_proxy_get_listener(proxy);
  Dl_info home{};
  if (!listener || !dladdr(listener, &home) || !home.dli_fname || !std::strstr(home.dli_fname, "libdecor"))
    return nullptr;
  library = dlopen(home.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  return library ? wl_proxy_get_user_data(proxy) : nullptr;
}

}  // namespace

bool ReleaseDrawnDecorations(SDL_Window* window) {
  if (!window) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return true;
  if (!info.info.wl.xdg_toplevel) return true;  // never shown: no frame yet
  void* library = nullptr;
  void* frame = LibdecorFrameOf(info.info.wl.xdg_toplevel, library);
  if (!frame) return library == nullptr;
  using Unref = void (*)(void*);
  const auto unref = reinterpret_cast<Unref>(dlsym(library, "libdecor_frame_unref"));
  if (unref) {
    unref(frame);  // SDL holds the only reference: the toplevel goes with it
    wl_display_flush(info.info.wl.display);
  }
  dlclose(library);
  return unref != nullptr;
}

FrameExtents DrawnDecorationsOf(SDL_Window* window, const WaylandHandles& handles) {
  FrameExtents edges;
  if (!handles || (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS)) return edges;
  if (!OffersServerDecorations(handles.display)) edges.top = kLibdecorTitleHeight;
  return edges;
}

}  // namespace platform
