// SPDX-License-Identifier: Zlib
#include "sdl/SdlDriver.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

WindowSystem running = WindowSystem::NotStarted;

WindowSystem WindowSystemNamed(const char* driver) {
  if (!driver) return WindowSystem::NotStarted;
  if (std::strcmp(driver, "x11") == 0) return WindowSystem::X11;
  if (std::strcmp(driver, "wayland") == 0) return WindowSystem::Wayland;
  if (std::strcmp(driver, "offscreen") == 0) return WindowSystem::Offscreen;
  return WindowSystem::Other;
}

}  // namespace

void NoteVideoStarted() { running = WindowSystemNamed(SDL_GetCurrentVideoDriver()); }

void NoteVideoEnded() { running = WindowSystem::NotStarted; }

WindowSystem RunningWindowSystem() { return running; }

bool ShowsNothing(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace platform
