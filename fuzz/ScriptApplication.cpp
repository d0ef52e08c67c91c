#include "ScriptApplication.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Program.h"
#include "null/NullBackend.h"
#include "sdl/SdlBackend.h"

namespace sferon::fuzz {
namespace {

// A script may open the about box thousands of times: answer, keep nothing.
class OffscreenGl : public platform::SdlBackend {
 public:
  int ShowMessageBox(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
};

class Headless : public platform::NullBackend {
 public:
  int ShowMessageBox(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
};

}  // namespace

ScriptBackend ScriptBackendFromEnvironment() {
  const char* asked = std::getenv("SFERON_FUZZ_BACKEND");
  if (asked && (std::strcmp(asked, "headless") == 0 || std::strcmp(asked, "null") == 0))
    return ScriptBackend::kHeadless;
  return ScriptBackend::kOffscreenGl;
}

bool StartScriptApplication(ScriptBackend backend, std::string& error) {
  std::unique_ptr<platform::Backend> made;
  if (backend == ScriptBackend::kHeadless) {
    made = std::make_unique<Headless>();
  } else {
    // The offscreen driver is taken only when asked for by name.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!platform::SdlBackend::StartVideo(error)) return false;
    made = std::make_unique<OffscreenGl>();
  }
  platform::StartApplication(std::move(made), "sferon-fuzz");
  return true;
}

void StopScriptApplication() { platform::StopApplication(); }

}  // namespace sferon::fuzz
