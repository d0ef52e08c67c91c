// SPDX-License-Identifier: Zlib
// The row of SDL alone, which every other row starts from, and the
// offscreen driver's.
#include "sdl/WindowSystem.h"

#include "gl/GlBinding.h"

namespace platform {

WindowHandles WindowSystem::HandlesOf(SDL_Window*) const { return {}; }

const char* WindowSystem::TitleForSdl(const std::string& titleUtf8) const { return titleUtf8.c_str(); }

void WindowSystem::Attached(const WindowHandles&, const std::string&, bool) const {}

void WindowSystem::SetTitle(SDL_Window* window, const WindowHandles&, const std::string& titleUtf8) const {
  SDL_SetWindowTitle(window, titleUtf8.c_str());
}

void WindowSystem::KeepPlaceGiven(const WindowHandles&) const {}

double WindowSystem::DesktopScale(SDL_Window*) const { return 1; }

bool WindowSystem::ScalesWindowsItself() const { return false; }

bool WindowSystem::PlacesAmongMonitors() const { return false; }

FrameExtents WindowSystem::DrawnDecorations(SDL_Window*, const WindowHandles&) const { return {}; }

bool WindowSystem::RequestFrameEdges(const WindowHandles&) const { return false; }

bool WindowSystem::AwaitFrameEdges(const WindowHandles&, int, FrameExtents&) const { return false; }

bool WindowSystem::ResizeUnmapped(const WindowHandles&, int, int, int) const { return false; }

bool WindowSystem::MeasureFrame(const WindowHandles&, FrameExtents&) const { return false; }

void WindowSystem::MapWithin(const WindowHandles&, int) const {}

void WindowSystem::Show(SDL_Window* window, const WindowHandles&) const { SDL_ShowWindow(window); }

void WindowSystem::Shown(const WindowHandles&) const {}

void WindowSystem::BeforeShownWindowGoes(SDL_Window*) const {}

bool WindowSystem::ReleaseDecorations(SDL_Window*) const { return true; }

void WindowSystem::BeforeCpuDrawnWindow() const {}

std::unique_ptr<ShownWatch> WindowSystem::WatchShown(const WindowHandles&) const { return nullptr; }

std::unique_ptr<SystemWatch> WindowSystem::WatchSystem(const WindowHandles&) const { return nullptr; }

std::unique_ptr<GlBinding> WindowSystem::MakeGlBinding() const { return SdlGlBinding(); }

bool WindowSystem::GlMayNotDraw() const { return false; }

bool WindowSystem::KeepsFramesOfHiddenWindows() const { return false; }

bool WindowSystem::SurfacesKeepTheirFirstSize() const { return false; }

bool WindowSystem::HiddenSurfacesKeepTheirSize() const { return false; }

bool WindowSystem::RedrawsOnFocusChange() const { return false; }

void WindowSystem::ButtonPressed(const WindowHandles&) const {}

void WindowSystem::QuitRequested(const WindowHandles&) const {}

namespace {

// SDL's offscreen driver gives a GL window an EGL surface of the size it was
// made with and never resizes it. Its contexts stay: an EGL context draws
// into any surface of its configuration.
class Offscreen final : public WindowSystem {
 public:
  bool SurfacesKeepTheirFirstSize() const override { return true; }
};

}  // namespace

const WindowSystem& SdlAloneWindowSystem() {
  static const WindowSystem row;
  return row;
}

const WindowSystem& OffscreenWindowSystem() {
  static const Offscreen row;
  return row;
}

}  // namespace platform
