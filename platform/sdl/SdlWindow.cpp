// Native windows. A window is made without a GL surface; setting a pixel
// format makes it again with one (the surface's visual is fixed when a
// window is made), while it is still hidden.
#include <algorithm>
#include <cstring>

#include "SdlBackend.h"
#include "SdlState.h"

namespace platform {
namespace {

// SDL places and sizes the client area; the frame around it is the window
// manager's, known once the window is shown.
Rect ClientRectFor(SDL_Window* window, const Rect& frame) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  return {frame.left + left, frame.top + top, std::max(1, frame.width - left - right),
          std::max(1, frame.height - top - bottom)};
}

// SDL's offscreen driver gives a GL window an EGL surface of the size it was
// made with and never resizes it, so there a size change makes the window
// again at the new size. Its contexts stay: an EGL context draws into any
// surface of its configuration.
bool SurfaceKeepsItsFirstSize(const SdlWindow& w) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return w.format != 0 && driver && std::strcmp(driver, "offscreen") == 0;
}

void RemakeAtSize(SdlState& s, HWND id, SdlWindow& w, int width, int height) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(w.window, &x, &y);
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (w.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* fresh = SDL_CreateWindow(SDL_GetWindowTitle(w.window), x, y, width, height, flags);
  if (!fresh) return;  // the old surface still draws, clipped
  SDL_Window* old = w.window;
  s.Attach(id, fresh);
  if (s.currentWindow == id) SDL_GL_MakeCurrent(fresh, s.contexts[s.currentContext].context);
  SDL_DestroyWindow(old);
}

}  // namespace

void SdlState::Attach(HWND id, SDL_Window* window) {
  SdlWindow& w = windows[id];
  if (w.window) bySdlId.erase(SDL_GetWindowID(w.window));
  w.window = window;
  bySdlId[SDL_GetWindowID(window)] = id;
}

void SdlState::Detach(HWND id) {
  SdlWindow* w = Find(id);
  if (w && w->window) bySdlId.erase(SDL_GetWindowID(w->window));
  windows.erase(id);
}

bool SdlBackend::CreateNativeWindow(HWND id, const Rect& frame, const std::string& titleUtf8) {
  const Rect client = ClientRectFor(nullptr, frame);
  SDL_Window* window = SDL_CreateWindow(titleUtf8.c_str(), client.left, client.top, client.width,
                                        client.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) return false;
  State().Attach(id, window);
  State().windows[id].frame = frame;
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
      SDL_GL_DeleteContext(it->second.context);
      it = s.contexts.erase(it);
    } else {
      ++it;
    }
  SDL_Window* native = w->window;
  s.Detach(id);
  if (native) SDL_DestroyWindow(native);
}

void SdlBackend::ShowNativeWindow(HWND id, bool visible) {
  SdlWindow* w = State().Find(id);
  if (!w || w->visible == visible) return;
  w->visible = visible;
  if (!visible) {
    SDL_HideWindow(w->window);
    return;
  }
  SDL_ShowWindow(w->window);
  // Now that a window manager may have framed it, fit the frame to the size
  // and place the form asked for.
  const Rect client = ClientRectFor(w->window, w->frame);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w->window, &cw, &ch);
  if (cw != client.width || ch != client.height) SDL_SetWindowSize(w->window, client.width, client.height);
  // After a move SDL waits up to 100 ms until the window has moved or is
  // where it was sent. One a window manager has framed before SDL has read
  // the frame's size does neither, so move only a window that is elsewhere.
  int x = 0, y = 0;
  SDL_GetWindowPosition(w->window, &x, &y);
  if (x != client.left || y != client.top) SDL_SetWindowPosition(w->window, client.left, client.top);
}

void SdlBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  if (SdlWindow* w = State().Find(id)) SDL_SetWindowTitle(w->window, titleUtf8.c_str());
}

void SdlBackend::SetNativeFrame(HWND id, const Rect& frame) {
  SdlWindow* w = State().Find(id);
  if (!w) return;
  w->frame = frame;
  const Rect client = ClientRectFor(w->window, frame);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w->window, &cw, &ch);
  if (SurfaceKeepsItsFirstSize(*w) && (cw != client.width || ch != client.height))
    RemakeAtSize(State(), id, *w, client.width, client.height);
  SDL_SetWindowSize(w->window, client.width, client.height);
  SDL_SetWindowPosition(w->window, client.left, client.top);
}

Rect SdlBackend::NativeFrame(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return {};
  int x = 0, y = 0, cw = 0, ch = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(w->window, &x, &y);
  SDL_GetWindowSize(w->window, &cw, &ch);
  if (SDL_GetWindowBordersSize(w->window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return {x - left, y - top, cw + left + right, ch + top + bottom};
}

Size SdlBackend::NativeClientSize(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return {};
  if (SDL_GetWindowFlags(w->window) & SDL_WINDOW_MINIMIZED) return {0, 0};
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w->window, &cw, &ch);
  return {cw, ch};
}

}  // namespace platform
