// The SDL backend's entries in the driver table: on a real display, and on
// SDL's offscreen driver.
#include "Backends.h"
#include "SdlBackend.h"

namespace platform {
namespace {

std::unique_ptr<Backend> CreateOnDisplay(const std::string& programName, std::string& error) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(nullptr, error);
  if (backend && std::string(backend->Name()) == "x11") {
    InstallDisplayLossHandler(programName);
    InstallX11ErrorFilter();
  }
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
