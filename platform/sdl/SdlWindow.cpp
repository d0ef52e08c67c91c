// Native windows. A window is made without a GL surface; setting a pixel
// format makes it again with one (the surface's visual is fixed when a
// window is made), while it is still hidden.
#include <algorithm>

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

}  // namespace

bool SdlBackend::CreateNativeWindow(HWND id, const Rect& frame, const std::string& titleUtf8) {
  const Rect client = ClientRectFor(nullptr, frame);
  SDL_Window* window = SDL_CreateWindow(titleUtf8.c_str(), client.left, client.top, client.width,
                                        client.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) return false;
  SdlWindow& w = State().windows[id];
  w.window = window;
  w.frame = frame;
  return true;
}

void SdlBackend::DestroyNativeWindow(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w) return;
  for (auto it = State().contexts.begin(); it != State().contexts.end();)
    if (it->second.window == id) {
      if (State().currentContext == it->first) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        State().currentContext = nullptr;
        State().currentWindow = nullptr;
      }
      SDL_GL_DeleteContext(it->second.context);
      it = State().contexts.erase(it);
    } else {
      ++it;
    }
  if (w->window) SDL_DestroyWindow(w->window);
  State().windows.erase(id);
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
