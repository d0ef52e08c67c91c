// SPDX-License-Identifier: Zlib
// GL surfaces and contexts. The one pixel format is the request itself, as
// SDL GL attributes; swaps do not wait for the vertical blank, so a frame is
// presented as soon as it is drawn.
//
// Contexts ask for no version and no profile: the view needs only GL 1.1,
// and any context a driver gives without being asked draws it. Naming a
// profile makes SDL ask for at least 2.1, which a 1.1 driver refuses.
#include <cstdio>

#include "sdl/SdlBackend.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlGlWarmUp.h"
#include "sdl/SdlState.h"
#include "sdl/SdlX11Errors.h"
#include "sdl/SdlX11Window.h"

namespace platform {
namespace {

void ApplyAttributes(const SurfaceRequest& r) {
  SDL_GL_ResetAttributes();
  const int channel = r.colorBits >= 24 ? 8 : r.colorBits >= 15 ? 5 : r.colorBits > 0 ? 4 : 0;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, r.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, r.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, r.stencilBits);
  const int accum = r.accumBits / 4;
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_STEREO, r.stereo ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, r.doubleBuffer ? 1 : 0);
}

// SDL's GLX set-up makes a context to read the extensions, with no error
// handler of its own. Where the X server refuses it (indirect GLX, asked
// for with LIBGL_ALWAYS_INDIRECT, on a server without +iglx), the BadValue
// would reach the error filter and end the program: on X11 the load's
// requests keep their errors, and a load the server refused is no GL.
bool LoadGl(SDL_Window* window) {
  _XDisplay* display = nullptr;
  unsigned long xwindow = 0;
  if (!X11Of(window, display, xwindow)) return SDL_GL_LoadLibrary(nullptr) == 0;
  bool loaded = false;
  const bool refused = X11RequestsFailed(display, [&] { loaded = SDL_GL_LoadLibrary(nullptr) == 0; });
  if (loaded && refused) {
    SDL_GL_UnloadLibrary();
    SDL_SetError("the X server refused GLX's set-up (indirect GLX?)");
  }
  return loaded && !refused;
}

// Indirect GLX can give a context that is made and made current without a
// word and yet draws nothing and names no GL version (Xvfb's +iglx). Where
// indirect GLX is asked for, a context is tried out before the view is
// told there is GL; elsewhere that would cost every start a context.
bool IndirectGlAsked() { return VideoDriverIs("x11") && IndirectGlInEnvironment(); }

bool GlDraws() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  SDL_GLContext context = SDL_GL_CreateContext(probe);
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlVersion = 0x1F02;
  const unsigned char* version = context && getString ? getString(kGlVersion) : nullptr;
  const bool draws = version && *version;
  // Loaded just now, GL has no context of the program's to put back.
  SDL_GL_MakeCurrent(nullptr, nullptr);
  if (context) SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(probe);
  if (!draws) SDL_SetError("its GL context names no GL version (indirect GLX that does not draw)");
  return draws;
}

}  // namespace

int SdlBackend::ChoosePixelFormat(HWND id, const SurfaceRequest&) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w || s.glAbandoned) return 0;
  if (!s.glLoaded && !s.glUnavailable) {
    if (s.glWarmUp) s.glWarmUp->Finish();
    const bool loaded = LoadGl(w->window);
    s.glWarmUp.reset();
    if (loaded && (!IndirectGlAsked() || GlDraws())) {
      s.glLoaded = true;
    } else {
      if (loaded) SDL_GL_UnloadLibrary();
      s.glUnavailable = true;
      std::fprintf(stderr, "%s: no OpenGL on this display: %s\n", SDL_GetCurrentVideoDriver(),
                   SDL_GetError());
    }
  }
  return s.glLoaded ? 1 : 0;
}

bool SdlBackend::SetPixelFormat(HWND id, int format, const SurfaceRequest& request) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w || format != 1 || !s.glLoaded || s.glAbandoned) return false;
  if (w->format != 0) return w->format == format;  // a window's format is set once
  ApplyAttributes(request);
  int x = 0, y = 0, cw = 0, ch = 0;
  SDL_GetWindowPosition(w->window, &x, &y);
  SDL_GetWindowSize(w->window, &cw, &ch);
  // On a scaled output (Wayland) the surface gets the output's pixels; the
  // window's size and mouse positions stay in window units.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (w->visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  SDL_Window* gl = SDL_CreateWindow(TitleForSdl(w->title), x, y, cw, ch, flags);
  if (!gl) {
    std::fprintf(stderr, "%s: cannot make a GL surface: %s\n", SDL_GetCurrentVideoDriver(), SDL_GetError());
    return false;
  }
  SDL_Window* old = w->window;
  s.Attach(id, gl);
  SDL_DestroyWindow(old);
  w->format = format;
  // This is the window that will be shown: the window manager's answer on
  // its frame comes while the program sets up GL and draws.
  if (!w->visible) w->extentsAsked = RequestX11FrameExtents(gl);
  return true;
}

HGLRC SdlBackend::CreateContext(HWND id) {
  SdlState& s = State();
  SdlWindow* w = s.Find(id);
  if (!w || w->format == 0 || s.glAbandoned) return nullptr;
  SDL_GLContext context = SDL_GL_CreateContext(w->window);
  if (!context) {
    std::fprintf(stderr, "%s: cannot create a GL context: %s\n", SDL_GetCurrentVideoDriver(), SDL_GetError());
    return nullptr;
  }
  // Creating makes the new context current in SDL; a new context is not
  // current until it is made so, so put back what was.
  if (s.currentContext)
    SDL_GL_MakeCurrent(s.Find(s.currentWindow)->window, s.contexts[s.currentContext].context);
  else
    SDL_GL_MakeCurrent(nullptr, nullptr);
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
  if (SDL_GL_MakeCurrent(w->window, it->second.context) != 0) return false;
  s.currentContext = context;
  s.currentWindow = id;
  SDL_GL_SetSwapInterval(0);
  return true;
}

bool SdlBackend::DeleteContext(HGLRC context) {
  SdlState& s = State();
  auto it = s.contexts.find(context);
  if (it == s.contexts.end()) return false;
  if (s.currentContext == context) s.ReleaseCurrent();
  if (!s.glAbandoned) SDL_GL_DeleteContext(it->second.context);
  s.contexts.erase(it);
  return true;
}

HGLRC SdlBackend::CurrentContext() { return State().currentContext; }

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
  // SDL presents nothing for a hidden window; a request would wait unsent.
  if (w->frames && w->visible) w->frames->BeforePresent();
  SDL_GL_SwapWindow(w->window);
  return true;
}

}  // namespace platform
