// Everything the SDL backend keeps.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "Backend.h"
#include "SdlTranslate.h"

namespace platform {

struct SdlWindow {
  SDL_Window* window = nullptr;
  Rect frame;      // the outer frame the form asked for
  int format = 0;  // the pixel format set, 0 while none
  bool visible = false;
};

struct SdlContext {
  SDL_GLContext context = nullptr;
  HWND window = nullptr;
};

struct SdlState {
  std::map<HWND, SdlWindow> windows;
  std::map<HGLRC, SdlContext> contexts;
  std::uintptr_t lastContextId = 0;
  bool glLoaded = false;
  bool glUnavailable = false;
  HWND currentWindow = nullptr;
  HGLRC currentContext = nullptr;
  TranslatorState translator;
  TranslateContext context;            // made on the first pump
  std::vector<Translated> translated;  // reused by every pump

  SdlWindow* Find(HWND id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
  }
  HWND WindowOf(Uint32 sdlWindowId) const {
    for (const auto& [id, w] : windows)
      if (w.window && SDL_GetWindowID(w.window) == sdlWindowId) return id;
    return nullptr;
  }
};

}  // namespace platform
