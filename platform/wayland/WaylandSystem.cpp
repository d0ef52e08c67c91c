// SPDX-License-Identifier: Zlib
// Wayland's row of the window-system table: whether the compositor shows a
// window (WaylandFrames.h), the title bar libdecor draws
// (WaylandDecorations.h), the outputs' scales (WaylandOutputs.h) and the
// connection lost.
#include "sdl/SdlDisplayLoss.h"
#include "sdl/WindowSystem.h"
#include "wayland/WaylandDecorations.h"
#include "wayland/WaylandFrames.h"
#include "wayland/WaylandHandles.h"
#include "wayland/WaylandOutputs.h"

namespace platform {
namespace {

class WaylandSystem final : public WindowSystem {
 public:
  WindowHandles HandlesOf(SDL_Window* window) const override { return {{}, LookUpWaylandHandles(window)}; }

  // SDL gives the surface the output's pixels (SDL_WINDOW_ALLOW_HIGHDPI).
  bool ScalesWindowsItself() const override { return true; }
  FrameExtents DrawnDecorations(SDL_Window* window, const WindowHandles& handles) const override {
    return DrawnDecorationsOf(window, handles.wayland);
  }

  // SDL waits here for the window's first configure, in a loop that a
  // connection the compositor has closed meanwhile never ends.
  void Show(SDL_Window* window, const WindowHandles& handles) const override {
    const WaylandLossWatch watch(handles.wayland);
    SDL_ShowWindow(window);
  }

  // Its libdecor frame goes first (see BoxWindow.h).
  void BeforeShownWindowGoes(SDL_Window* window) const override {
    SDL_HideWindow(window);
    ReleaseDrawnDecorations(window);
  }
  bool ReleaseDecorations(SDL_Window* window) const override { return ReleaseDrawnDecorations(window); }
  std::unique_ptr<ShownWatch> WatchShown(const WindowHandles& window) const override {
    return WaylandFrameWatch::For(window.wayland);
  }
  std::unique_ptr<SystemWatch> WatchSystem(const WindowHandles& first) const override;

  bool HiddenSurfacesKeepTheirSize() const override { return true; }

  // libdecor's title bar appears with the next frame, and weston drops the
  // old one.
  bool RedrawsOnFocusChange() const override { return true; }
  void QuitRequested(const WindowHandles& window) const override {
    EndIfWaylandConnectionLost(window.wayland);
  }
};

// The outputs' scales, read after events.
class OutputsWatch final : public SystemWatch {
 public:
  explicit OutputsWatch(std::unique_ptr<WaylandOutputScales> scales) : scales_(std::move(scales)) {}
  void AfterEvents(const WindowHandles&) override {}
  std::optional<bool> MinimizedNow(const WindowHandles&) override { return std::nullopt; }
  bool ScaleChanged() override { return scales_->Changed(); }
  bool WorkAreaChanged() override { return false; }

 private:
  std::unique_ptr<WaylandOutputScales> scales_;
};

std::unique_ptr<SystemWatch> WaylandSystem::WatchSystem(const WindowHandles& first) const {
  std::unique_ptr<WaylandOutputScales> scales = WaylandOutputScales::For(first.wayland);
  if (!scales) return nullptr;
  return std::make_unique<OutputsWatch>(std::move(scales));
}

}  // namespace

const WindowSystem& WaylandWindowSystem() {
  static const WaylandSystem row;
  return row;
}

}  // namespace platform
