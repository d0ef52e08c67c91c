// SPDX-License-Identifier: Zlib
// Starting and ending SDL's video, and the screen.
#include <cstdlib>
#include <functional>

#include "posix/Signals.h"
#include "posix/StartEnvironment.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlState.h"
#include "sdl/SdlTranslate.h"
#include "sdl/WindowSystem.h"
#include "x11/X11Screen.h"

namespace platform {
namespace {

std::string DisplayDescription() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string text = x && *x ? "DISPLAY=" + std::string(x) : "DISPLAY is not set";
  text += wayland && *wayland ? ", WAYLAND_DISPLAY=" + std::string(wayland) : ", WAYLAND_DISPLAY is not set";
  return text;
}

// SDL's start does more than a window and GL need, and each part is a few
// round trips to the X server or a wait on another process. A view is a
// desktop program: it lets the screen saver run (SDL would suspend it, over
// X and D-Bus).
void SkipWhatTheViewDoesNotUse() { SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"); }

// SDL connects to the session and system buses as its video starts, for
// the screen saver, input methods (IBus, Fcitx: the view takes keys, not
// text) and thread priorities, none of which the view uses; without a
// session bus libdbus would even start a program to find one. An address
// that names no transport makes SDL give D-Bus up at once, for good.
//
// On X11 SDL opens Xlib's own input method, which reads the locale's whole
// Compose table (some 6 to 12 ms of a start) to turn dead keys and Compose
// sequences into text. The view takes keys, not text, so it is given none:
// with an empty table every key reaches it as the key it is, a dead key
// too, where the table would have kept it back as the start of a sequence.
//
// SDL tries D-Bus first thing in every start of a subsystem, loading
// libdbus by name and looking up each of its functions, and each look-up
// waits for the library loader. Started with no subsystem, it does that
// before `meanwhile` starts, which may keep the loader busy (GL's warm-up)
// while the video starts.
bool StartVideoWithoutDBusOrCompose(const std::function<void()>& meanwhile) {
  StartEnvironment environment;
  environment.Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  environment.Set("XCOMPOSEFILE", "/dev/null");
  SDL_InitSubSystem(0);
  meanwhile();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  NoteVideoStarted();
  return true;
}

}  // namespace

SdlBackend::SdlBackend() : state_(std::make_unique<SdlState>()) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(const char* videoDriver, std::string& error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driverAsked = videoDriver || (asked && *asked);
  // Our loop decides what a closed window means; Ctrl+C and SIGTERM arrive
  // as a quit request, through handlers of ours (posix/Signals.h).
  TakeOverSignals();
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SkipWhatTheViewDoesNotUse();
  KeepWindowsOnTheNamedScreen();
  // A driver named here wins over SDL_VIDEODRIVER, for this start only: the
  // environment stays as it was, for child processes and later starts.
  if (videoDriver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, videoDriver, SDL_HINT_OVERRIDE);
  StartQuitSignals();
  std::unique_ptr<GlLibraryWarmUp> warmUp;
  const bool started = StartVideoWithoutDBusOrCompose([&] { warmUp = std::make_unique<GlLibraryWarmUp>(); });
  if (videoDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    StopQuitSignals();
    error = videoDriver
                ? "cannot start SDL's " + std::string(videoDriver) + " video driver: " + SDL_GetError()
                : "cannot open a display (" + DisplayDescription() + "): " + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driverAsked && ShowsNothing(driver)) {
    StopQuitSignals();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NoteVideoEnded();
    error = "no display to show the window on: could not connect to an X11 or Wayland display (" +
            DisplayDescription() + ")";
    return nullptr;
  }
  ForwardQuitSignals();
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->State().glWarmUp = std::move(warmUp);
  // SDL maps the keys as its video starts, and tells only of later changes.
  backend->State().translator.latinLayout = HasLatinLetters(SDL_GetKeyFromScancode);
  backend->State().translator.redrawOnFocusChange = TheWindowSystem().RedrawsOnFocusChange();
  return backend;
}

SdlBackend::~SdlBackend() {
  SdlState& s = *state_;
  if (s.gl && !s.glAbandoned) {
    s.gl->MakeCurrent(nullptr, nullptr);
    for (auto& [id, c] : s.contexts) s.gl->DeleteContext(c.context);
  }
  s.keptBox.Destroy();
  s.watch.reset();  // its filter is SDL's, its queue lives on SDL's connection
  SDL_Window* glCurrent = s.glAbandoned && s.gl ? s.gl->CurrentWindow() : nullptr;
  for (auto& [id, w] : s.windows) {
    w.frames.reset();  // its queue lives on SDL's connection
    if (!w.window || w.window == glCurrent) continue;
    if (w.format != 0) s.gl->Forget(w.window);
    SDL_DestroyWindow(w.window);
  }
  StopQuitSignals();
  // Given up, GL keeps what it has; and SDL's end would destroy the window
  // GL still draws into, releasing the context in the driver.
  if (s.glAbandoned) return;
  if (s.gl) s.gl->Unload();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  NoteVideoEnded();
  SDL_Quit();
}

const char* SdlBackend::Name() const { return SDL_GetCurrentVideoDriver(); }

Size SdlBackend::ScreenSize() {
  SDL_Rect r;
  if (SDL_GetDisplayBounds(0, &r) != 0) return {0, 0};
  return {r.w, r.h};
}

}  // namespace platform
