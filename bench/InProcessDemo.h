// SPDX-License-Identifier: Zlib
// The demo's window in this process, with real GL and the real message
// loop: on SDL's offscreen driver (EGL with Mesa, no display) or on an X
// server through GLX (see BenchDriver.h). The form counts the frames it
// draws and lets the benchmarks read its state; every swap finishes its
// frame and is noted.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "OpenForm1.h"
#include "RawScene.h"
#include "core/Held.h"

namespace sferon::bench {

using Clock = std::chrono::steady_clock;

// The swaps so far. A swap on the offscreen driver presents nothing and may
// return before the frame is drawn; each is finished before it counts, so
// that every timed frame is a drawn one.
struct Swaps {
  long count = 0;
  Clock::time_point lastReturn;
};

// The demo's main window, with what the benchmarks look at.
class BenchForm1 : public OpenForm1 {
 public:
  using OpenForm1::OpenForm1;

  long scenes = 0;  // frames drawn with the scene
  // Called with every frame's scene angle when set.
  std::function<void(float sceneRotY)> onScene;

 protected:
  void DrawScene() override;
};

// The application on a backend of the driver table ("offscreen", or "sdl"
// for the display that DISPLAY names), with the demo's window made as the
// program makes it (the main form, shown, its first paint handled), for
// the life of this object.
class InProcessDemo {
 public:
  explicit InProcessDemo(const char* backend = "offscreen");
  ~InProcessDemo();
  InProcessDemo(const InProcessDemo&) = delete;
  InProcessDemo& operator=(const InProcessDemo&) = delete;

  bool Ok() const { return form_ != nullptr; }
  BenchForm1& Form() { return *form_; }
  const Swaps& Swapped() const { return swaps_; }
  HWND Window() { return form_->Handle; }
  // SDL's id of the form's window, for events pushed into SDL's queue.
  std::uint32_t SdlWindowId() const;
  // The pixel size of the surface the form draws into; false without one.
  bool SurfaceSize(int& width, int& height) const;

  // Queues an input message as the backend does.
  void Post(UINT message, WPARAM wParam, LPARAM lParam, platform::Held held = {});
  // A frame with nothing in it: the background clear and the swap, on the
  // form's surface and context.
  void BareFrame();
  // What the form's next frame depends on.
  SceneState Scene() const;
  // The form's frame drawn by hand (RawScene.h) on its surface and context,
  // presented with the window system's own swap (SDL's GL, or GLX where
  // the backend binds GLX itself) and finished as the form's swaps are.
  void RawFrame();
  // The pixels of the frame drawn last, RGB from the bottom row up.
  std::vector<unsigned char> ReadFrame();

 private:
  bool started_ = false;
  Swaps swaps_;
  BenchForm1* form_ = nullptr;
};

}  // namespace sferon::bench
