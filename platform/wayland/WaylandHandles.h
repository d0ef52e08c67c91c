// SPDX-License-Identifier: Zlib
// The Wayland connection of a window and its surface, which SDL keeps for
// the window's whole life: looked up once, where a window is made or
// attached, and kept with it.
#pragma once

#include <SDL.h>

struct wl_display;
struct wl_surface;

namespace platform {

struct WaylandHandles {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  explicit operator bool() const { return display != nullptr && surface != nullptr; }
};

// Asked of SDL (SDL_GetWindowWMInfo), by Wayland's row of WindowSystem.h
// only: asked of another driver, SDL would leave an error message behind.
WaylandHandles LookUpWaylandHandles(SDL_Window* window);

}  // namespace platform
