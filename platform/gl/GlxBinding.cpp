// SPDX-License-Identifier: Zlib
// GL through GLX on SDL's own X connection, for windows SDL makes with the
// visual of the chosen framebuffer configuration (its
// SDL_HINT_VIDEO_X11_WINDOW_VISUALID). The library is the one SDL would
// load (libGL, or SDL_OPENGL_LIBRARY), and stays loaded, as SDL leaves it:
// a GL library may have hooks on the display's closing.
//
// Implemented: the pixel format as a framebuffer configuration (RGBA, a
// TrueColor visual where there is one), direct contexts, swaps without
// waiting for the vertical blank (GLX_EXT_swap_control or
// GLX_MESA_swap_control, where the driver has either).
// Missing: multisampling and sRGB surfaces (the view asks for neither).
#include <GL/glx.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "gl/GlBinding.h"
#include "x11/X11Errors.h"
#include "x11/X11Window.h"

namespace platform {
namespace {

struct GlxFunctions {
  Bool (*queryExtension)(Display*, int*, int*) = nullptr;
  const char* (*queryExtensionsString)(Display*, int) = nullptr;
  GLXFBConfig* (*chooseFBConfig)(Display*, int, const int*, int*) = nullptr;
  XVisualInfo* (*getVisualFromFBConfig)(Display*, GLXFBConfig) = nullptr;
  GLXContext (*createNewContext)(Display*, GLXFBConfig, int, GLXContext, Bool) = nullptr;
  void (*destroyContext)(Display*, GLXContext) = nullptr;
  Bool (*makeCurrent)(Display*, GLXDrawable, GLXContext) = nullptr;
  void (*swapBuffers)(Display*, GLXDrawable) = nullptr;
  void* (*getProcAddress)(const GLubyte*) = nullptr;
  // Optional: the swap interval, by either extension.
  void (*swapIntervalExt)(Display*, GLXDrawable, int) = nullptr;
  int (*swapIntervalMesa)(unsigned) = nullptr;
};

// SDL's way of failing: the reason in SDL_GetError.
template <typename... Args>
bool Refuse(const char* format, Args... args) {
  // A reason without figures is set as it is, not read as a format.
  if constexpr (sizeof...(args) == 0)
    SDL_SetError("%s", format);
  else
    SDL_SetError(format, args...);
  return false;
}

template <typename F>
bool Resolve(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t length = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

// The attributes GLX is asked for: sizes are least sizes, as they are for
// SDL's attributes; a single-buffered request takes either kind.
std::vector<int> ConfigAttributes(const SurfaceRequest& r, bool trueColor) {
  const int channel = r.colorBits >= 24 ? 8 : r.colorBits >= 15 ? 5 : r.colorBits > 0 ? 4 : 0;
  const int accum = r.accumBits / 4;
  std::vector<int> a = {GLX_X_RENDERABLE,     True,          GLX_DRAWABLE_TYPE,   GLX_WINDOW_BIT,
                        GLX_RENDER_TYPE,      GLX_RGBA_BIT,  GLX_RED_SIZE,        channel,
                        GLX_GREEN_SIZE,       channel,       GLX_BLUE_SIZE,       channel,
                        GLX_ALPHA_SIZE,       r.alphaBits,   GLX_DEPTH_SIZE,      r.depthBits,
                        GLX_STENCIL_SIZE,     r.stencilBits, GLX_ACCUM_RED_SIZE,  accum,
                        GLX_ACCUM_GREEN_SIZE, accum,         GLX_ACCUM_BLUE_SIZE, accum,
                        GLX_ACCUM_ALPHA_SIZE, accum,         GLX_STEREO,          r.stereo ? True : False};
  if (r.doubleBuffer) a.insert(a.end(), {GLX_DOUBLEBUFFER, True});
  if (trueColor) a.insert(a.end(), {GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR});
  a.push_back(None);
  return a;
}

class ThroughGlx final : public GlBinding {
 public:
  bool Load(const WindowHandles& window) override {
    if (!window.x11) return Refuse("GLX needs SDL's X11 driver");
    display_ = window.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window.x11.window, &attributes)) return Refuse("no such window");
    screen_ = XScreenNumberOfScreen(attributes.screen);
    const char* path = std::getenv("SDL_OPENGL_LIBRARY");
    if (!path || !*path) path = "libGL.so.1";
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) return Refuse("Failed loading %s: %s", path, dlerror());
    if (!Resolve(library, "glXQueryExtension", f_.queryExtension) ||
        !Resolve(library, "glXQueryExtensionsString", f_.queryExtensionsString) ||
        !Resolve(library, "glXChooseFBConfig", f_.chooseFBConfig) ||
        !Resolve(library, "glXGetVisualFromFBConfig", f_.getVisualFromFBConfig) ||
        !Resolve(library, "glXCreateNewContext", f_.createNewContext) ||
        !Resolve(library, "glXDestroyContext", f_.destroyContext) ||
        !Resolve(library, "glXMakeCurrent", f_.makeCurrent) ||
        !Resolve(library, "glXSwapBuffers", f_.swapBuffers) ||
        !Resolve(library, "glXGetProcAddressARB", f_.getProcAddress))
      return Refuse("Could not retrieve OpenGL functions");
    int errorBase = 0, eventBase = 0;
    if (!f_.queryExtension(display_, &errorBase, &eventBase)) return Refuse("GLX is not supported");
    // The first call on the display sets GLX up (the driver, the server's
    // configurations); a server that refuses that set-up is no GL.
    const char* extensions = nullptr;
    if (X11RequestsFailed(display_, [&] { extensions = f_.queryExtensionsString(display_, screen_); }))
      return Refuse("the X server refused GLX's set-up (indirect GLX?)");
    if (HasExtension(extensions, "GLX_EXT_swap_control"))
      f_.swapIntervalExt = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(
          f_.getProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
    else if (HasExtension(extensions, "GLX_MESA_swap_control"))
      f_.swapIntervalMesa = reinterpret_cast<int (*)(unsigned)>(
          f_.getProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
    return true;
  }

  void Unload() override {
    surfaces_.clear();
    current_ = nullptr;
    currentDrawable_ = 0;
  }

  SDL_Window* MakeWindow(const SurfaceRequest& request, const char* title, int x, int y, int width,
                         int height, Uint32 flags) override {
    GLXFBConfig config = nullptr;
    unsigned long visual = 0;
    if (!Choose(request, config, visual)) {
      SDL_SetError("Couldn't find matching GLX visual");
      return nullptr;
    }
    // Above the environment's own value for this window alone, which is put
    // back at once.
    const std::string id = std::to_string(visual);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id.c_str(), SDL_HINT_OVERRIDE);
    SDL_Window* window = SDL_CreateWindow(title, x, y, width, height, flags & ~SDL_WINDOW_OPENGL);
    SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    // Looked up once, as it is made: it is nobody's window yet.
    if (window) surfaces_[window] = {config, LookUpX11Handles(window).window};
    return window;
  }

  void Forget(SDL_Window* window) override {
    surfaces_.erase(window);
    if (current_ != window) return;
    current_ = nullptr;
    currentDrawable_ = 0;
  }

  void* CreateContext(SDL_Window* window) override {
    auto surface = surfaces_.find(window);
    if (surface == surfaces_.end()) {
      SDL_SetError("the window has no GL surface");
      return nullptr;
    }
    GLXContext context = nullptr;
    const bool refused = X11RequestsFailed(display_, [&] {
      context = f_.createNewContext(display_, surface->second.config, GLX_RGBA_TYPE, nullptr, True);
    });
    if (refused && context) {
      f_.destroyContext(display_, context);
      context = nullptr;
    }
    if (!context) SDL_SetError("Could not create GL context");
    return context;
  }

  bool MakeCurrent(SDL_Window* window, void* context) override {
    if (!window || !context) {
      f_.makeCurrent(display_, None, nullptr);
      current_ = nullptr;
      currentDrawable_ = 0;
      return true;
    }
    // An X error here (a context and a window of different formats, a
    // window gone) fails the call, as SDL's make-current does, instead of
    // reaching the error filter that ends the program.
    const unsigned long drawable = XWindowOf(window);
    bool made = false;
    if (!drawable ||
        X11RequestsFailed(
            display_, [&] { made = f_.makeCurrent(display_, drawable, static_cast<GLXContext>(context)); }) ||
        !made)
      return false;
    current_ = window;
    currentDrawable_ = drawable;
    if (f_.swapIntervalExt)
      f_.swapIntervalExt(display_, drawable, 0);
    else if (f_.swapIntervalMesa)
      f_.swapIntervalMesa(0);
    return true;
  }

  void DeleteContext(void* context) override {
    f_.destroyContext(display_, static_cast<GLXContext>(context));
  }

  void Swap(SDL_Window* window) override {
    const unsigned long drawable = window == current_ ? currentDrawable_ : XWindowOf(window);
    if (drawable) f_.swapBuffers(display_, drawable);
  }

  SDL_Window* CurrentWindow() override { return current_; }

  void* ProcAddress(const char* name) override {
    return f_.getProcAddress(reinterpret_cast<const GLubyte*>(name));
  }

 private:
  // The X window of a window made here, kept from its making: frames ask
  // for it on every make-current and swap.
  unsigned long XWindowOf(SDL_Window* window) const {
    auto surface = surfaces_.find(window);
    return surface == surfaces_.end() ? 0 : surface->second.drawable;
  }

  // The first configuration, in GLX's order, that has a visual: a TrueColor
  // one where there is one (as SDL asks), else any (a PseudoColor server).
  bool Choose(const SurfaceRequest& request, GLXFBConfig& config, unsigned long& visual) {
    for (const bool trueColor : {true, false}) {
      const std::vector<int> attributes = ConfigAttributes(request, trueColor);
      int count = 0;
      GLXFBConfig* configs = f_.chooseFBConfig(display_, screen_, attributes.data(), &count);
      for (int i = 0; configs && i < count && !visual; ++i)
        if (XVisualInfo* info = f_.getVisualFromFBConfig(display_, configs[i])) {
          config = configs[i];
          visual = info->visualid;
          XFree(info);
        }
      if (configs) XFree(configs);
      if (visual) return true;
    }
    return false;
  }

  Display* display_ = nullptr;
  int screen_ = 0;
  GlxFunctions f_;
  struct Surface {
    GLXFBConfig config = nullptr;
    unsigned long drawable = 0;  // its X window
  };
  std::unordered_map<SDL_Window*, Surface> surfaces_;
  SDL_Window* current_ = nullptr;
  unsigned long currentDrawable_ = 0;
};

}  // namespace

std::unique_ptr<GlBinding> GlxBinding() { return std::make_unique<ThroughGlx>(); }

}  // namespace platform
