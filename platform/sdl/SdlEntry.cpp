// SPDX-License-Identifier: Zlib
// The SDL backend's entries in the driver table: on a real display, and on
// SDL's offscreen driver.
#include "core/Backends.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlDisplayLoss.h"
#include "x11/X11Errors.h"

namespace platform {
namespace {

// The error filter goes in before SDL's video starts: SDL keeps the handler
// it finds and puts it back before it closes its connections, and a late
// wake-up error is reported just then.
std::unique_ptr<Backend> CreateOnDisplay(const std::string& programName, std::string& error) {
  InstallX11ErrorFilter(programName);
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(nullptr, error);
  const std::string driver = backend ? backend->Name() : "";
  if (driver == "x11") InstallDisplayLossHandler(programName);
  if (driver == "wayland") SetDisplayLossMessage(programName, "the Wayland compositor");
  return backend;
}

std::unique_ptr<Backend> CreateOffscreen(const std::string&, std::string& error) {
  return SdlBackend::Create("offscreen", error);
}

}  // namespace

const BackendDriver kSdlDriver{"sdl", "SDL2 on an X11 or Wayland display", CreateOnDisplay};
const BackendDriver kOffscreenDriver{
    "offscreen", "SDL2 on its offscreen driver: real GL through EGL, no display", CreateOffscreen};

}  // namespace platform
