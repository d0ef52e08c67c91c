// SPDX-License-Identifier: Zlib
// Native windows. A window is made without a GL surface; setting a pixel
// format makes it again with one (the surface's visual is fixed when a
// window is made), while it is still hidden.
#include "sdl/SdlBackend.h"
#include "sdl/SdlClientArea.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlMonitors.h"
#include "sdl/SdlScale.h"
#include "sdl/SdlState.h"
#include "wayland/WaylandDecorations.h"

namespace platform {
namespace {

// How long a window manager gets to answer, before a window is first
// shown, which frame it will put around it (openbox takes a millisecond or
// two). One that is slower is fitted once it says so.
constexpr int kFrameAnswerMs = 100;
// How long a window manager gets to map a window that is being shown. One
// that takes longer (stopped, say) maps it later, as it may.
constexpr int kMapAnswerMs = 250;

// The edges of the window manager's frame: as SDL last read them, or as
// the manager answered before the window was mapped (SDL reads that answer
// only among later events). None without a window manager.
FrameExtents BordersOf(const SdlWindow& w) {
  FrameExtents b;
  return FrameEdgesReadBySdl(w.window, b) ? b : w.extents;
}

// SDL's offscreen driver gives a GL window an EGL surface of the size it was
// made with and never resizes it, so there a size change makes the window
// again at the new size. Its contexts stay: an EGL context draws into any
// surface of its configuration.
bool SurfaceKeepsItsFirstSize(const SdlWindow& w) { return w.format != 0 && VideoDriverIs("offscreen"); }

void RemakeAtSize(SdlState& s, HWND id, SdlWindow& w, int width, int height) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(w.window, &x, &y);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (w.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* fresh = s.gl->MakeWindow(w.surface, TitleForSdl(w.title), x, y, width, height, flags);
  if (!fresh) return;  // the old surface still draws, clipped
  SDL_Window* old = w.window;
  s.Attach(id, fresh);
  if (s.currentWindow == id) s.gl->MakeCurrent(fresh, s.contexts[s.currentContext].context);
  s.gl->Forget(old);
  SDL_DestroyWindow(old);
}

// The frame drawn while the window was hidden, now that it is mapped, if
// it still fits: with the context that drew it still current there, and at
// the size it was drawn at (a window fitted to its frame since waits for
// its paint).
void PresentPendingFrame(SdlState& s, HWND id, SdlWindow& w) {
  if (!w.pendingFrame) return;
  const Size drawnAt = *w.pendingFrame;
  w.pendingFrame.reset();
  if (s.currentWindow == id && ClientSizeIs(w.window, {0, 0, drawnAt.width, drawnAt.height}))
    s.gl->Swap(w.window);
}

}  // namespace

// Before the window is mapped no frame is known: the client area is placed
// where the frame's corner is to be, which is where a window manager puts
// the frame of a window that gives its own place.
bool SdlBackend::CreateNativeWindow(HWND id, const Rect& frame, bool positioned,
                                    const std::string& titleUtf8) {
  SdlState& s = State();
  const auto make = [&] {
    const Rect client = ClientRectFor({}, PlaceFrame(ToDevice(frame, s.scale), CurrentMonitors()));
    const int x = positioned ? client.left : SDL_WINDOWPOS_UNDEFINED;
    const int y = positioned ? client.top : SDL_WINDOWPOS_UNDEFINED;
    return SDL_CreateWindow(TitleForSdl(titleUtf8), x, y, client.width, client.height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  };
  SDL_Window* window = make();
  if (!window) return false;
  // The desktop's scale is read from the first window's display; at another
  // scale than 1 that window is made again, at its size in device pixels.
  if (!s.scaleKnown) {
    s.scaleKnown = true;
    s.scale = s.translator.scale = DesktopScaleOf(window);
    if (s.scale != 1) {
      SDL_DestroyWindow(window);
      window = make();
      if (!window) return false;
    }
  }
  SdlWindow& w = s.windows[id];
  // On Wayland a title bar the program draws is known at once: the frame
  // asked for holds it.
  const FrameExtents drawn = DrawnDecorationsOf(window);
  if ((drawn.left | drawn.right | drawn.top | drawn.bottom) != 0) {
    w.extents = drawn;
    w.frameFitted = true;
    const Rect inside = ClientRectFor(drawn, frame);
    SDL_SetWindowSize(window, inside.width, inside.height);
  }
  w.frame = frame;
  w.positioned = positioned;
  w.title = titleUtf8;
  s.Attach(id, window);
  return true;
}

// The window's contexts go with it. Whatever drew into it, or with one of
// its contexts, is no longer current.
void SdlBackend::DestroyNativeWindow(HWND id) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w) return;
  auto current = s.contexts.find(s.currentContext);
  if (s.currentWindow == id || (current != s.contexts.end() && current->second.window == id))
    s.ReleaseCurrent();
  for (auto it = s.contexts.begin(); it != s.contexts.end();)
    if (it->second.window == id) {
      if (!s.glAbandoned) s.gl->DeleteContext(it->second.context);
      it = s.contexts.erase(it);
    } else {
      ++it;
    }
  SDL_Window* native = w->window;
  const bool isGl = w->format != 0;  // a format is set only once GL is loaded
  s.Detach(id);
  if (!native) return;
  if (isGl && s.glAbandoned && s.gl->CurrentWindow() == native) {
    SDL_HideWindow(native);
    return;
  }
  if (isGl) s.gl->Forget(native);
  SDL_DestroyWindow(native);
}

void SdlBackend::ShowNativeWindow(HWND id, bool visible) {
  SdlWindow* w = State().Find(id);
  if (!w || w->visible == visible) return;
  w->visible = visible;
  if (w->frames) w->frames->Reset();
  if (!visible) {
    SDL_HideWindow(w->window);
    return;
  }
  // The size asked for is the frame's: learnt before the window is mapped,
  // it appears at its size at once. Its place needs nothing: the manager
  // puts the frame's corner where the client area is now (or, for a window
  // without a place of its own, where its rules say). SDL's own resize and
  // move would wait up to 100 ms whenever the window does not change.
  const bool asked = !w->frameFitted && (w->extentsAsked || RequestX11FrameExtents(w->window));
  w->extentsAsked = false;
  if (asked && AwaitX11FrameExtents(w->window, kFrameAnswerMs, w->extents)) {
    w->FrameAroundClient(ToLogical(w->extents, State().scale));
    const Rect client = ClientRectFor(w->extents, ToDevice(w->frame, State().scale));
    w->frameFitted = ClientSizeIs(w->window, client);
    if (!w->frameFitted && ResizeUnmappedX11Window(w->window, client.width, client.height, kFrameAnswerMs)) {
      SDL_SetWindowSize(w->window, client.width, client.height);  // already so: SDL only takes note
      w->frameFitted = true;
    }
    if (w->frameFitted) w->NoteFormClient();
  }
  MapX11WindowWithin(w->window, kMapAnswerMs);
  SDL_ShowWindow(w->window);
  // SDL waited for the map, so a manager has framed the window by now: one
  // that answered too late, or never answers (twm), gets it fitted at once.
  FrameExtents edges;
  if (!w->frameFitted && MeasureX11Frame(w->window, edges) &&
      (edges.left | edges.right | edges.top | edges.bottom) != 0)
    w->FitFrame(edges, State().scale);
  PresentPendingFrame(State(), id, *w);
}

void SdlBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  SdlWindow* w = State().Find(id);
  if (!w) return;
  w->title = titleUtf8;
  if (!SetX11Title(w->window, titleUtf8.c_str())) SDL_SetWindowTitle(w->window, titleUtf8.c_str());
}

// A window the manager was to place keeps that place until the form names
// another one.
void SdlBackend::SetNativeFrame(HWND id, const Rect& frame) {
  SdlWindow* w = State().Find(id);
  if (!w) return;
  const Rect now = NativeFrame(id);
  if (!w->positioned && (frame.left != now.left || frame.top != now.top)) {
    w->positioned = true;
    SetX11Placement(w->window, /*wmPlaces=*/false);
  }
  w->frame = frame;
  const Rect client =
      ClientRectFor(BordersOf(*w), PlaceFrame(ToDevice(frame, State().scale), CurrentMonitors()));
  if (SurfaceKeepsItsFirstSize(*w) && !ClientSizeIs(w->window, client))
    RemakeAtSize(State(), id, *w, client.width, client.height);
  SDL_SetWindowSize(w->window, client.width, client.height);
  w->NoteFormClient();
  if (w->positioned) SDL_SetWindowPosition(w->window, client.left, client.top);
}

// Once the frame was fitted its edges are known, and the form sizes the
// frame itself.
void SdlBackend::SetNativeClientGiven(HWND id, bool width, bool height) {
  SdlWindow* w = State().Find(id);
  if (!w || w->frameFitted) return;
  w->clientWidthGiven = width;
  w->clientHeightGiven = height;
}

Rect SdlBackend::NativeFrame(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return {};
  int x = 0, y = 0, cw = 0, ch = 0;
  SDL_GetWindowPosition(w->window, &x, &y);
  SDL_GetWindowSize(w->window, &cw, &ch);
  const FrameExtents b = BordersOf(*w);
  const double scale = State().scale;
  const Rect onScreen =
      FrameOfForm({x - b.left, y - b.top, cw + b.left + b.right, ch + b.top + b.bottom}, CurrentMonitors());
  return {ToLogical(onScreen.left, scale), ToLogical(onScreen.top, scale), ToLogical(onScreen.width, scale),
          ToLogical(onScreen.height, scale)};
}

Size SdlBackend::NativeClientSize(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return {};
  if (SDL_GetWindowFlags(w->window) & SDL_WINDOW_MINIMIZED) return {0, 0};
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w->window, &cw, &ch);
  return {ToLogical(cw, State().scale), ToLogical(ch, State().scale)};
}

}  // namespace platform
