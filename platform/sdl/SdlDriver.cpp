// SPDX-License-Identifier: Zlib
#include "sdl/SdlDriver.h"

#include <SDL.h>

#include <cstring>

#include "sdl/WindowSystem.h"

namespace platform {
namespace {

const WindowSystem* running = nullptr;

bool Named(const char* driver, const char* name) { return driver && std::strcmp(driver, name) == 0; }

// The table's rows, by SDL's name for the video driver; a new one goes here.
const WindowSystem& RowFor(const char* driver) {
  if (Named(driver, "x11")) return X11WindowSystem();
  if (Named(driver, "wayland")) return WaylandWindowSystem();
  if (Named(driver, "offscreen")) return OffscreenWindowSystem();
  return SdlAloneWindowSystem();
}

}  // namespace

void NoteVideoStarted() { running = &RowFor(SDL_GetCurrentVideoDriver()); }

void NoteVideoEnded() { running = nullptr; }

const WindowSystem& TheWindowSystem() { return running ? *running : SdlAloneWindowSystem(); }

bool ShowsNothing(const char* driver) {
  return !driver || Named(driver, "offscreen") || Named(driver, "dummy");
}

}  // namespace platform
