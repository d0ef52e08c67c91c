// Reading SDL's events into the message queue.
#include "SdlBackend.h"
#include "SdlState.h"

namespace platform {

namespace {

// What the translation needs to know of the windows, from the backend's state.
TranslateContext ContextOf(SdlState& s) {
  TranslateContext ctx;
  ctx.windowOf = [&s](Uint32 id) { return s.WindowOf(id); };
  ctx.clientOrigin = [&s](HWND id, int& x, int& y) {
    if (SdlWindow* w = s.Find(id)) SDL_GetWindowPosition(w->window, &x, &y);
  };
  ctx.clientSize = [&s](HWND id, int& w, int& h) {
    if (SdlWindow* win = s.Find(id)) SDL_GetWindowSize(win->window, &w, &h);
  };
  ctx.cursor = [](int& x, int& y) { SDL_GetMouseState(&x, &y); };
  return ctx;
}

}  // namespace

// Runs once per message the loop takes, so the context and the output
// buffer are made once and kept.
void SdlBackend::PumpEvents(int timeoutMs, InputSink& sink) {
  SdlState& s = State();
  if (!s.context.windowOf) s.context = ContextOf(s);
  std::vector<Translated>& out = s.translated;
  auto deliver = [&](const SDL_Event& e) {
    out.clear();
    TranslateEvent(e, static_cast<Uint16>(SDL_GetModState()), s.translator, s.context, out);
    for (const Translated& t : out) {
      switch (t.kind) {
        case Translated::Kind::Message:
          sink.PostInput(t.window, t.message, t.wParam, t.lParam, t.keyState);
          break;
        case Translated::Kind::Invalidate: sink.InvalidateWindow(t.window); break;
        case Translated::Kind::Quit: sink.RequestQuit(); break;
      }
    }
  };

  SDL_Event e;
  if (timeoutMs != 0) {
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    if (got) deliver(e);
  }
  // Everything already waiting, in one go, so that motion coalesces.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) deliver(e);
}

}  // namespace platform
