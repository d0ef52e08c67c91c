// SPDX-License-Identifier: Zlib
// Native windows. A window is made without a GL surface; setting a pixel
// format makes it again with one (the surface's visual is fixed when a
// window is made), while it is still hidden.
#include "geometry/Waits.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlClientArea.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlMonitors.h"
#include "sdl/SdlScale.h"
#include "sdl/SdlState.h"
#include "sdl/WindowSystem.h"

namespace platform {
namespace {

// The edges of the window manager's frame: as SDL last read them, or as
// the manager answered before the window was mapped (SDL reads that answer
// only among later events). None without a window manager.
FrameExtents BordersOf(const SdlWindow& w) {
  FrameExtents b;
  return FrameEdgesReadBySdl(w.window, b) ? b : w.Geometry().Edges();
}

// The form's frame of the window as it is now, with `edges` around it.
Rect FrameOf(const SdlWindow& w, const FrameExtents& edges, const Monitors& monitors, double scale) {
  Rect client;
  SDL_GetWindowPosition(w.window, &client.left, &client.top);
  SDL_GetWindowSize(w.window, &client.width, &client.height);
  return NativeGeometry::FormFrame(client, edges, monitors, scale);
}

// Where a GL surface keeps the size it was made at (SDL's offscreen driver),
// a size change makes the window again at the new size.
bool SurfaceKeepsItsFirstSize(const SdlWindow& w) {
  return w.format != 0 && TheWindowSystem().SurfacesKeepTheirFirstSize();
}

}  // namespace

void RemakeAtSize(SdlState& s, HWND id, SdlWindow& w, int width, int height) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(w.window, &x, &y);
  // As SetPixelFormat makes it: on a scaled output (Wayland) with its pixels.
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (w.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* fresh =
      s.gl->MakeWindow(w.surface, TheWindowSystem().TitleForSdl(w.title), x, y, width, height, flags);
  if (!fresh) return;  // the old surface still draws, clipped
  SDL_Window* old = w.window;
  s.Attach(id, fresh);
  if (s.currentWindow == id) s.gl->MakeCurrent(fresh, s.contexts[s.currentContext].context);
  s.gl->Forget(old);
  if (w.visible) TheWindowSystem().BeforeShownWindowGoes(old);
  SDL_DestroyWindow(old);
  SDL_GL_GetDrawableSize(fresh, &w.surfaceMadeAt.width, &w.surfaceMadeAt.height);
}

namespace {

// On Wayland SDL skips every swap of a hidden window, and Mesa keeps the
// buffers its surface got when first drawn into until a swap: a window
// sized since it was made (in a form's constructor) would present a frame
// of the old size first, and a view that does not animate would keep it
// (weston shows a black box, KWin takes that size for the window's). Made
// again at its size before it is shown, it draws at that size at once.
bool SurfaceLagsBehindItsSize(const SdlWindow& w) {
  if (w.format == 0 || !TheWindowSystem().HiddenSurfacesKeepTheirSize()) return false;
  Size now;
  SDL_GL_GetDrawableSize(w.window, &now.width, &now.height);
  return now.width != w.surfaceMadeAt.width || now.height != w.surfaceMadeAt.height;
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
bool SdlBackend::CreateNativeWindow(HWND id, WindowGeometry& model, const std::string& titleUtf8) {
  SdlState& s = State();
  const WindowSystem& system = TheWindowSystem();
  NativeGeometry& geometry = model.Native();
  const bool positioned = geometry.Positioned();
  const auto make = [&] {
    const Rect client = geometry.ClientAsked({}, s.monitors.Now(), s.scale);
    const int x = positioned ? client.left : SDL_WINDOWPOS_UNDEFINED;
    const int y = positioned ? client.top : SDL_WINDOWPOS_UNDEFINED;
    return SDL_CreateWindow(system.TitleForSdl(titleUtf8), x, y, client.width, client.height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  };
  SDL_Window* window = make();
  if (!window) return false;
  // The desktop's scale is read from the first window's display; at another
  // scale than 1 that window is made again, at its size in device pixels.
  if (!s.scaleKnown) {
    s.scaleKnown = true;
    // Once, for the first window, before it is attached: it may be made again.
    s.scale = s.translator.scale = system.DesktopScale(window);
    if (s.scale != 1) {
      SDL_DestroyWindow(window);
      window = make();
      if (!window) return false;
    }
  }
  SdlWindow& w = s.windows[id];
  w.model = &model;
  w.title = titleUtf8;
  s.Attach(id, window);
  // On Wayland a title bar the program draws is known at once: the frame
  // asked for holds it.
  const FrameExtents drawn = system.DrawnDecorations(window, w.handles);
  if (!drawn.Empty()) {
    const Size inside = w.Geometry().DrawnFrame(drawn, s.scale);
    SDL_SetWindowSize(window, inside.width, inside.height);
  }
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
  if (visible && SurfaceLagsBehindItsSize(*w)) {  // made again hidden, as it is now
    int width = 0, height = 0;
    SDL_GetWindowSize(w->window, &width, &height);
    RemakeAtSize(State(), id, *w, width, height);
  }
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
  const WindowSystem& system = TheWindowSystem();
  NativeGeometry& g = w->Geometry();
  const bool asked = !g.Fitted() && (w->extentsAsked || system.RequestFrameEdges(w->handles));
  w->extentsAsked = false;
  FrameExtents answer;
  if (asked && system.AwaitFrameEdges(w->handles, kFrameAnswerMs, answer)) {
    if (const auto fit = g.EdgesAnswered(answer, State().scale)) {
      bool fitted = ClientSizeIs(w->window, {0, 0, fit->width, fit->height});
      if (!fitted && system.ResizeUnmapped(w->handles, fit->width, fit->height, kFrameAnswerMs)) {
        SDL_SetWindowSize(w->window, fit->width, fit->height);  // already so: SDL only takes note
        fitted = true;
      }
      if (fitted) g.FittedAt(w->ClientSize());
    }
  }
  system.MapWithin(w->handles, kMapAnswerMs);
  system.Show(w->window, w->handles);
  system.Shown(w->handles);
  // SDL waited for the map, so a manager has framed the window by now: one
  // that answered too late, or never answers (twm), gets it fitted at once;
  // one whose frame is not what it will be yet (kwin_x11's is 1x1 at
  // first) once it says so.
  FrameExtents edges;
  if (!g.Fitted() && system.MeasureFrame(w->handles, edges)) w->LearnEdges(edges, State().scale);
  PresentPendingFrame(State(), id, *w);
}

void SdlBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  SdlWindow* w = State().Find(id);
  if (!w) return;
  w->title = titleUtf8;
  TheWindowSystem().SetTitle(w->window, w->handles, titleUtf8);
}

// A window the manager was to place keeps that place until the form names
// another one.
void SdlBackend::AskNativeFrame(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return;
  const Monitors& monitors = State().monitors.Now();
  const FrameExtents edges = BordersOf(*w);
  if (w->model->FrameAsked(FrameOf(*w, edges, monitors, State().scale)))
    TheWindowSystem().KeepPlaceGiven(w->handles);
  const Rect client = w->Geometry().ClientAsked(edges, monitors, State().scale);
  if (SurfaceKeepsItsFirstSize(*w) && !ClientSizeIs(w->window, client))
    RemakeAtSize(State(), id, *w, client.width, client.height);
  SDL_SetWindowSize(w->window, client.width, client.height);
  w->NoteFormClient();
  if (w->Geometry().Positioned()) SDL_SetWindowPosition(w->window, client.left, client.top);
}

Rect SdlBackend::NativeFrame(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return {};
  return FrameOf(*w, BordersOf(*w), State().monitors.Now(), State().scale);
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
