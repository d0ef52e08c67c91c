// SPDX-License-Identifier: Zlib
#include "CurrentGlWindow.h"

#include <GL/glx.h>
#include <SDL_syswm.h>

namespace sferon::bench {

// GLX knows only its drawable: the window is the SDL window that has it.
SDL_Window* CurrentGlWindow() {
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) return window;
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!drawable) return nullptr;
  constexpr Uint32 kIdsTried = 1000;
  for (Uint32 id = 1; id < kIdsTried; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.window == drawable)
      return window;
  }
  return nullptr;
}

void SwapCurrentGlWindow() {
  if (SDL_Window* window = SDL_GL_GetCurrentWindow())
    SDL_GL_SwapWindow(window);
  else if (const GLXDrawable drawable = glXGetCurrentDrawable())
    glXSwapBuffers(glXGetCurrentDisplay(), drawable);
}

}  // namespace sferon::bench
