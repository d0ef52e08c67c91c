// SPDX-License-Identifier: Zlib
// GL through SDL's own GL: the pixel format as SDL GL attributes, set
// before each GL window is made.
//
// Contexts ask for no version and no profile: the view needs only GL 1.1,
// and any context a driver gives without being asked draws it. Naming a
// profile makes SDL ask for at least 2.1, which a 1.1 driver refuses.
#include "gl/GlBinding.h"
#include "x11/X11Errors.h"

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

class ThroughSdl final : public GlBinding {
 public:
  // SDL's GLX set-up makes a context to read the extensions, with no error
  // handler of its own. Where the X server refuses it (indirect GLX, asked
  // for with LIBGL_ALWAYS_INDIRECT, on a server without +iglx), the
  // BadValue would reach the error filter and end the program: on X11 the
  // load's requests keep their errors, and a load the server refused is no
  // GL.
  bool Load(const WindowHandles& window) override {
    if (!window.x11) return SDL_GL_LoadLibrary(nullptr) == 0;
    bool loaded = false;
    const bool refused =
        X11RequestsFailed(window.x11.display, [&] { loaded = SDL_GL_LoadLibrary(nullptr) == 0; });
    if (loaded && refused) {
      SDL_GL_UnloadLibrary();
      SDL_SetError("the X server refused GLX's set-up (indirect GLX?)");
    }
    return loaded && !refused;
  }
  void Unload() override { SDL_GL_UnloadLibrary(); }
  SDL_Window* MakeWindow(const SurfaceRequest& request, const char* title, int x, int y, int width,
                         int height, Uint32 flags) override {
    ApplyAttributes(request);
    return SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
  }
  void Forget(SDL_Window*) override {}
  // Creating makes the new context current in SDL; a new context is not
  // current until it is made so, so what was is put back.
  void* CreateContext(SDL_Window* window) override {
    SDL_Window* wasWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext wasContext = SDL_GL_GetCurrentContext();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) SDL_GL_MakeCurrent(wasContext ? wasWindow : nullptr, wasContext);
    return context;
  }
  bool MakeCurrent(SDL_Window* window, void* context) override {
    if (SDL_GL_MakeCurrent(window, context) != 0) return false;
    if (context) SDL_GL_SetSwapInterval(0);
    return true;
  }
  void DeleteContext(void* context) override { SDL_GL_DeleteContext(context); }
  void Swap(SDL_Window* window) override { SDL_GL_SwapWindow(window); }
  SDL_Window* CurrentWindow() override {
    return SDL_GL_GetCurrentContext() ? SDL_GL_GetCurrentWindow() : nullptr;
  }
  void* ProcAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }
};

}  // namespace

std::unique_ptr<GlBinding> SdlGlBinding() { return std::make_unique<ThroughSdl>(); }

}  // namespace platform
