// SPDX-License-Identifier: Zlib
// GL surfaces and contexts, through the binding for SDL's driver
// (gl/GlBinding.h). The one pixel format is the request itself; swaps do
// not wait for the vertical blank, so a frame is presented as soon as it is
// drawn.
#include <cstdio>

#include "core/Problems.h"
#include "gl/GlWarmUp.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlState.h"
#include "sdl/WindowSystem.h"

namespace platform {
namespace {

// Indirect GLX can give a context that is made and made current without a
// word and yet draws nothing and names no GL version (Xvfb's +iglx). Where
// indirect GLX is asked for (WindowSystem::GlMayNotDraw), a context is
// tried out before the view is told there is GL; elsewhere that would cost
// every start a context. A server that refuses indirect contexts (Xvfb's
// default) refuses this one: the binding's calls fail on an X error.

bool GlDraws(GlBinding& gl) {
  SDL_Window* probe = gl.MakeWindow(SurfaceRequest{}, "", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool draws = false;
  if (void* context = gl.CreateContext(probe)) {
    if (gl.MakeCurrent(probe, context)) {
      using GetString = const unsigned char* (*)(unsigned);
      const auto getString = reinterpret_cast<GetString>(gl.ProcAddress("glGetString"));
      constexpr unsigned kGlVersion = 0x1F02;
      const unsigned char* version = getString ? getString(kGlVersion) : nullptr;
      draws = version && *version;
    }
    // Loaded just now, GL has no context of the program's to put back.
    gl.MakeCurrent(nullptr, nullptr);
    gl.DeleteContext(context);
  }
  gl.Forget(probe);
  SDL_DestroyWindow(probe);
  if (!draws) SDL_SetError("its GL context names no GL version (indirect GLX that does not draw)");
  return draws;
}

}  // namespace

int SdlBackend::ChoosePixelFormat(HWND id, const SurfaceRequest&) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w || s.glAbandoned) return 0;
  if (!s.gl && !s.glUnavailable) {
    if (s.glWarmUp) s.glWarmUp->Finish();
    std::unique_ptr<GlBinding> gl = TheWindowSystem().MakeGlBinding();
    const bool loaded = gl->Load(w->handles);
    s.glWarmUp.reset();
    if (loaded && (!TheWindowSystem().GlMayNotDraw() || GlDraws(*gl))) {
      s.gl = std::move(gl);
    } else {
      if (loaded) gl->Unload();
      s.glUnavailable = true;
      SayProblem(std::string(SDL_GetCurrentVideoDriver()) + ": no OpenGL on this display: " + SDL_GetError());
    }
  }
  return s.gl ? 1 : 0;
}

bool SdlBackend::SetPixelFormat(HWND id, int format, const SurfaceRequest& request) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w || format != 1 || !s.gl || s.glAbandoned) return false;
  if (w->format != 0) return w->format == format;  // a window's format is set once
  int x = 0, y = 0, cw = 0, ch = 0;
  SDL_GetWindowPosition(w->window, &x, &y);
  SDL_GetWindowSize(w->window, &cw, &ch);
  // On a scaled output (Wayland) the surface gets the output's pixels; the
  // window's size and mouse positions stay in window units.
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (w->visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* gl = s.gl->MakeWindow(request, TheWindowSystem().TitleForSdl(w->title), x, y, cw, ch, flags);
  if (!gl) {
    SayProblem(std::string(SDL_GetCurrentVideoDriver()) + ": cannot make a GL surface: " + SDL_GetError());
    return false;
  }
  SDL_Window* old = w->window;
  s.Attach(id, gl);
  SDL_DestroyWindow(old);
  w->format = format;
  w->surface = request;
  SDL_GL_GetDrawableSize(gl, &w->surfaceMadeAt.width, &w->surfaceMadeAt.height);
  // This is the window that will be shown: the window manager's answer on
  // its frame comes while the program sets up GL and draws.
  if (!w->visible) w->extentsAsked = TheWindowSystem().RequestFrameEdges(w->handles);
  return true;
}

HGLRC SdlBackend::CreateContext(HWND id) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w || w->format == 0 || s.glAbandoned) return nullptr;
  void* context = s.gl->CreateContext(w->window);
  if (!context) {
    SayProblem(std::string(SDL_GetCurrentVideoDriver()) + ": cannot create a GL context: " + SDL_GetError());
    return nullptr;
  }
  const HGLRC handle = reinterpret_cast<HGLRC>(++s.lastContextId);
  s.contexts[handle] = SdlContext{context, id};
  return handle;
}

bool SdlBackend::MakeCurrent(HWND id, HGLRC context) {
  SdlState& s = State();
  if (!context) {
    s.ReleaseCurrent();
    return true;
  }
  SdlWindow* w = s.Find(id);
  auto it = s.contexts.find(context);
  if (!w || w->format == 0 || it == s.contexts.end() || s.glAbandoned) return false;
  if (!s.gl->MakeCurrent(w->window, it->second.context)) return false;
  s.currentContext = context;
  s.currentWindow = id;
  return true;
}

bool SdlBackend::DeleteContext(HGLRC context) {
  SdlState& s = State();
  auto it = s.contexts.find(context);
  if (it == s.contexts.end()) return false;
  if (s.currentContext == context) s.ReleaseCurrent();
  if (!s.glAbandoned) s.gl->DeleteContext(it->second.context);
  s.contexts.erase(it);
  return true;
}

HGLRC SdlBackend::CurrentContext() { return State().currentContext; }

void* SdlBackend::GlProcAddress(const char* name) {
  SdlState& s = State();
  return s.gl && !s.glAbandoned && s.currentContext ? s.gl->ProcAddress(name) : nullptr;
}

void SdlBackend::AbandonGl() {
  SdlState& s = State();
  s.glAbandoned = true;
  s.currentContext = nullptr;
  s.currentWindow = nullptr;
}

Size SdlBackend::NativeDrawableSize(HWND id) {
  SdlWindow* w = State().Find(id);
  if (!w || w->format == 0) return NativeClientSize(id);
  if (SDL_GetWindowFlags(w->window) & SDL_WINDOW_MINIMIZED) return {0, 0};
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(w->window, &pw, &ph);
  return {pw, ph};
}

bool SdlBackend::SwapBuffers(HWND id) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  // Given up, GL has no current window (AbandonGl): nothing is swapped.
  if (!w || w->format == 0 || s.currentWindow != id) return false;
  // A window not shown yet keeps its frame where it was drawn, in the back
  // buffer, and presents it as it is mapped (ShowNativeWindow), where the
  // window system keeps nothing of a hidden window (X11): a frame swapped
  // now would be lost, and the window would show its background until the
  // paint that showing brings is drawn.
  if (!w->visible && TheWindowSystem().KeepsFramesOfHiddenWindows()) {
    Size drawnAt;
    SDL_GetWindowSize(w->window, &drawnAt.width, &drawnAt.height);
    w->pendingFrame = drawnAt;
    return true;
  }
  w->pendingFrame.reset();
  // SDL presents nothing for a hidden window; a request would wait unsent.
  if (w->frames && w->visible) w->frames->BeforePresent();
  s.gl->Swap(w->window);
  return true;
}

}  // namespace platform
