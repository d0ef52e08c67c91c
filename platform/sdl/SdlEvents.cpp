// SPDX-License-Identifier: Zlib
// Reading SDL's events into the sink.
#include "posix/Signals.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlDisplayLoss.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlState.h"
#include "sdl/WindowSystem.h"

namespace platform {
namespace {

// SDL gives a key no window while it takes none of its windows to have the
// keyboard: between a focus-out and the focus-in that follows, as when a
// manager hands the focus through the pointer's window to the program's
// window once a box has closed (fluxbox). The server sent the key to one of
// the program's windows all the same: the one under the pointer, or else
// the one that last had the keyboard.
void GiveAWindowToAKeyWithout(SDL_Event& e, const SdlState& s) {
  if ((e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) || e.key.windowID != 0) return;
  if (SDL_Window* pointed = SDL_GetMouseFocus()) {
    e.key.windowID = SDL_GetWindowID(pointed);
    return;
  }
  auto active = s.windows.find(s.active);
  if (active != s.windows.end() && active->second.visible)
    e.key.windowID = SDL_GetWindowID(active->second.window);
}

}  // namespace

void SdlBackend::PumpEvents(int timeoutMs, InputSink& sink) {
  SdlState& s = State();
  // 20 wake-ups a second cost nothing to speak of.
  constexpr int kLookForShowMs = 50;
  if (s.AwaitingShow() && (timeoutMs < 0 || timeoutMs > kLookForShowMs)) timeoutMs = kLookForShowMs;
  bool displayChanged = false;
  auto deliver = [&](SDL_Event& e) {
    if (e.type == SDL_DISPLAYEVENT) displayChanged = true;
    if (e.type == SDL_QUIT) {
      QuitRequestTaken();
      if (!s.windows.empty()) TheWindowSystem().QuitRequested(s.windows.begin()->second.handles);
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      s.active = s.WindowOf(e.window.windowID);
    if (e.type == SDL_MOUSEBUTTONDOWN)
      if (SdlWindow* w = s.Find(s.WindowOf(e.button.windowID))) TheWindowSystem().ButtonPressed(w->handles);
    GiveAWindowToAKeyWithout(e, s);
    TranslateEvent(e, static_cast<Uint16>(SDL_GetModState()), s.translator, s, sink);
  };
  auto endIfConnectionLost = [&] {
    if (!s.windows.empty()) EndIfWaylandConnectionLost(s.windows.begin()->second.handles.wayland);
  };
  SDL_Event e;
  endIfConnectionLost();
  if (timeoutMs != 0) {
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    if (got) deliver(e);
  }
  // Everything already waiting, in one go, so that motion coalesces.
  endIfConnectionLost();
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) deliver(e);
  s.NoteMonitorChanges(displayChanged);
  s.FitFramesOnceKnown();
  s.TakeFocusBackFromAGoneManager();
  s.ReportIconicWindows(sink);
  s.FollowOutputScales(sink);
  s.ReportFrameAnswers(sink);
}

}  // namespace platform
