// SPDX-License-Identifier: Zlib
// The backends a program can start on, by name, from one table:
//   sdl        SDL2 on a real X11 or Wayland display
//   offscreen  SDL2 on SDL's offscreen driver: real GL through EGL, no
//              display
//   null       headless: window state only, no GL
//   web        in a web page (the browser build): canvases and WebGL
// Each backend defines its own entries beside its code; the table only
// lists them, in the order a search by name tries them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Backend.h"

namespace platform {

struct BackendDriver {
  const char* name;
  const char* description;
  // Starts the backend, or fails with a message in `error` that says what
  // is missing. `programName` is for messages printed when the window
  // system goes away later.
  std::unique_ptr<Backend> (*create)(const std::string& programName, std::string& error);
};

// The platform's table (defined once by each platform).
const std::vector<const BackendDriver*>& PlatformDrivers();
extern const BackendDriver kWebDriver;  // web/WebEntry.cpp, in the browser build

// Null for a name no driver has; the table's first for an empty one.
const BackendDriver* FindBackendDriver(const std::string& name);
// The names of every driver, for messages: "sdl, offscreen, null".
std::string BackendDriverNames();
// The backend of that name; null, with the reason in `error`, if there is
// no such driver or it cannot start.
std::unique_ptr<Backend> CreateBackend(const std::string& name, const std::string& programName,
                                       std::string& error);

}  // namespace platform
