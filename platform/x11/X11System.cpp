// SPDX-License-Identifier: Zlib
// X11's row of the window-system table: what the program's windows need of
// X11 beyond SDL (X11Window.h, X11Focus.h), the events SDL ignores
// (X11WmWatch.h), the desktop's scale and GL through GLX.
#include <SDL.h>

#include "gl/GlBinding.h"
#include "gl/GlWarmUp.h"
#include "sdl/SdlScale.h"
#include "sdl/WindowSystem.h"
#include "x11/X11Focus.h"
#include "x11/X11Window.h"
#include "x11/X11WmWatch.h"

namespace platform {
namespace {

class X11System final : public WindowSystem {
 public:
  WindowHandles HandlesOf(SDL_Window* window) const override { return {LookUpX11Handles(window), {}}; }

  // SetX11Title writes both title properties, which SDL's would only be
  // written over.
  const char* TitleForSdl(const std::string&) const override { return nullptr; }
  void Attached(const WindowHandles& window, const std::string& titleUtf8,
                bool placedByManager) const override {
    SetX11Title(window.x11, titleUtf8.c_str());
    if (placedByManager) SetX11Placement(window.x11, /*wmPlaces=*/true);
  }
  void SetTitle(SDL_Window*, const WindowHandles& handles, const std::string& titleUtf8) const override {
    SetX11Title(handles.x11, titleUtf8.c_str());
  }
  void KeepPlaceGiven(const WindowHandles& window) const override {
    SetX11Placement(window.x11, /*wmPlaces=*/false);
  }
  // The first window alone, once, before it is attached (it may be made
  // again at the scale): its display is asked of SDL here.
  double DesktopScale(SDL_Window* first) const override { return DesktopScaleOf(LookUpX11Handles(first)); }
  bool PlacesAmongMonitors() const override { return true; }
  // Without this hint SDL would put a GL renderer behind a window surface,
  // after trying out GL with a context of its own made current.
  void BeforeCpuDrawnWindow() const override { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

  bool RequestFrameEdges(const WindowHandles& window) const override {
    return RequestX11FrameExtents(window.x11);
  }
  bool AwaitFrameEdges(const WindowHandles& window, int timeoutMs, FrameExtents& edges) const override {
    return AwaitX11FrameExtents(window.x11, timeoutMs, edges);
  }
  bool ResizeUnmapped(const WindowHandles& window, int width, int height, int timeoutMs) const override {
    return ResizeUnmappedX11Window(window.x11, width, height, timeoutMs);
  }
  bool MeasureFrame(const WindowHandles& window, FrameExtents& edges) const override {
    return MeasureX11Frame(window.x11, edges);
  }

  void MapWithin(const WindowHandles& window, int timeoutMs) const override {
    MapX11WindowWithin(window.x11, timeoutMs);
  }
  void Shown(const WindowHandles& window) const override { RevertFocusToThePointer(window.x11); }
  std::unique_ptr<SystemWatch> WatchSystem(const WindowHandles& first) const override;

  // GLX, unless SDL is asked for EGL here (SDL_VIDEO_X11_FORCE_EGL), which
  // SDL's GL then gives.
  std::unique_ptr<GlBinding> MakeGlBinding() const override {
    if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return SdlGlBinding();
    return GlxBinding();
  }
  bool GlMayNotDraw() const override { return IndirectGlInEnvironment(); }
  // The server keeps nothing of an unmapped window.
  bool KeepsFramesOfHiddenWindows() const override { return true; }

  void ButtonPressed(const WindowHandles& window) const override {
    TakeFocusOnClickWithoutManager(window.x11);
  }
};

// The window manager's watch, read after events.
class ManagerWatch final : public SystemWatch {
 public:
  explicit ManagerWatch(std::unique_ptr<X11WmWatch> watch) : watch_(std::move(watch)) {}
  void AfterEvents(const WindowHandles& active) override {
    watch_->AfterEvents(active.x11);
    stateChanged_ = watch_->TakeStateChanges();
  }
  std::optional<bool> MinimizedNow(const WindowHandles& window) override {
    if (!window.x11 || !stateChanged_.count(window.x11.window)) return std::nullopt;
    return X11LooksMinimized(window.x11);
  }
  bool ScaleChanged() override { return false; }
  bool WorkAreaChanged() override { return watch_->TakeWorkAreaChange(); }

 private:
  std::unique_ptr<X11WmWatch> watch_;
  std::set<unsigned long> stateChanged_;  // the X windows whose WM_STATE changed
};

std::unique_ptr<SystemWatch> X11System::WatchSystem(const WindowHandles& first) const {
  std::unique_ptr<X11WmWatch> watch = X11WmWatch::For(first.x11);
  if (!watch) return nullptr;
  return std::make_unique<ManagerWatch>(std::move(watch));
}

}  // namespace

const WindowSystem& X11WindowSystem() {
  static const X11System row;
  return row;
}

}  // namespace platform
