// SPDX-License-Identifier: Zlib
// How GL is bound to SDL's windows: through SDL's own GL (SDL_GL_*), which
// every driver has, or on X11 through GLX on SDL's own connection.
//
// GLX is ours on X11 for the start's sake: SDL's load makes a context of
// its own, on a window of its own, only to read GLX's extensions, and drops
// both again; with Mesa's software renderer that is some 3 to 5 ms of every
// start, on the path to the first picture. The view needs one pixel format,
// a context and a swap, which GLX gives directly.
#pragma once

#include <SDL.h>

#include <memory>

#include "core/Backend.h"
#include "sdl/SdlHandles.h"

namespace platform {

class GlBinding {
 public:
  virtual ~GlBinding() = default;
  // GL for the display a window is on, given by its handles. False, with
  // SDL_GetError's text set, where there is none.
  virtual bool Load(const WindowHandles& window) = 0;
  // After a load that held: GL is used no more.
  virtual void Unload() = 0;
  // A window whose surface is what `request` describes, made as
  // SDL_CreateWindow makes one (`flags` without SDL_WINDOW_OPENGL: the
  // binding adds what it needs). Null, with SDL's error set, where no
  // surface of the display answers the request.
  virtual SDL_Window* MakeWindow(const SurfaceRequest& request, const char* title, int x, int y, int width,
                                 int height, Uint32 flags) = 0;
  // `window` is about to be destroyed; no context is current on it.
  virtual void Forget(SDL_Window* window) = 0;
  // A context for windows made like `window`; what was current stays so.
  virtual void* CreateContext(SDL_Window* window) = 0;
  // (null, null) leaves no context current. Swaps do not wait for the
  // vertical blank.
  virtual bool MakeCurrent(SDL_Window* window, void* context) = 0;
  virtual void DeleteContext(void* context) = 0;
  virtual void Swap(SDL_Window* window) = 0;
  // The window the driver draws into now: null when none is current.
  virtual SDL_Window* CurrentWindow() = 0;
  virtual void* ProcAddress(const char* name) = 0;
};

// SDL's GL, on any driver.
std::unique_ptr<GlBinding> SdlGlBinding();
// GLX on SDL's X11 connection; only where SDL's video driver is x11. Which
// one a window system takes is its row's (WindowSystem::MakeGlBinding).
std::unique_ptr<GlBinding> GlxBinding();

}  // namespace platform
