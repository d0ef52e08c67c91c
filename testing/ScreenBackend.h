// SPDX-License-Identifier: Zlib
// What the screen shows of each window, for tests that look at frames: a
// backend that wraps a real one and keeps, for every GL window, the picture
// its last swap presented. A double-buffered surface shows only what a swap
// presents; a single-buffered one shows its drawing as it happens, so while
// its context draws into it the screen is whatever has been drawn so far.
// A test that looks at the screen in the middle of a frame sees the
// difference, as a user would see flicker.
#pragma once

#include <map>
#include <memory>

#include "ForwardingBackend.h"
#include "TestImage.h"

namespace sferon::testing {

class ScreenBackend final : public ForwardingBackend {
 public:
  // `inner` is not null.
  explicit ScreenBackend(std::unique_ptr<platform::Backend> inner);

  // What the screen shows of the window now: black where nothing was
  // presented yet; empty for a window with no GL surface.
  Image Screen(HWND id);
  bool HasGlSurface(HWND id) const;

  bool CreateNativeWindow(HWND id, platform::WindowGeometry& geometry, const std::string& titleUtf8) override;
  void DestroyNativeWindow(HWND id) override;
  bool SetPixelFormat(HWND id, int format, const platform::SurfaceRequest& request) override;
  bool MakeCurrent(HWND id, HGLRC context) override;
  bool SwapBuffers(HWND id) override;

 private:
  struct Window {
    bool glSurface = false;
    bool doubleBuffered = false;
    Image presented;  // by the last swap
  };

  std::map<HWND, Window> windows_;
  HWND drawingInto_ = nullptr;  // the window the current context draws into
};

}  // namespace sferon::testing
