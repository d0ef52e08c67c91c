// SPDX-License-Identifier: Zlib
// The drivers a program can start on under Linux: SDL on the display, SDL
// on its offscreen driver, and the headless backend.
#include "core/Backends.h"
#include "null/NullBackend.h"
#include "sdl/SdlBackend.h"

const std::vector<const platform::BackendDriver*>& platform::PlatformDrivers() {
  static const std::vector<const BackendDriver*> drivers{&kSdlDriver, &kOffscreenDriver, &kNullDriver};
  return drivers;
}
