// SPDX-License-Identifier: Zlib
#include "sdl/SdlDriver.h"

#include <SDL.h>

#include <cstring>

#include "sdl/WindowSystem.h"

namespace platform {
namespace {

WindowSystemKind running = WindowSystemKind::NotStarted;
const WindowSystem* row = nullptr;

WindowSystemKind WindowSystemNamed(const char* driver) {
  if (!driver) return WindowSystemKind::NotStarted;
  if (std::strcmp(driver, "x11") == 0) return WindowSystemKind::X11;
  if (std::strcmp(driver, "wayland") == 0) return WindowSystemKind::Wayland;
  if (std::strcmp(driver, "offscreen") == 0) return WindowSystemKind::Offscreen;
  return WindowSystemKind::Other;
}

// The table's rows, one per window system; a new one goes here.
const WindowSystem& RowFor(WindowSystemKind kind) {
  switch (kind) {
    case WindowSystemKind::X11: return X11WindowSystem();
    case WindowSystemKind::Wayland: return WaylandWindowSystem();
    case WindowSystemKind::Offscreen: return OffscreenWindowSystem();
    default: return SdlAloneWindowSystem();
  }
}

}  // namespace

void NoteVideoStarted() {
  running = WindowSystemNamed(SDL_GetCurrentVideoDriver());
  row = &RowFor(running);
}

void NoteVideoEnded() {
  running = WindowSystemKind::NotStarted;
  row = nullptr;
}

WindowSystemKind RunningWindowSystem() { return running; }

const WindowSystem& TheWindowSystem() { return row ? *row : SdlAloneWindowSystem(); }

bool ShowsNothing(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace platform
