// SPDX-License-Identifier: Zlib
// Whether a Wayland compositor shows a window. Wayland tells a client
// neither that its window was minimized nor that nobody can see it (covered,
// on an output that is off): the compositor only stops answering the
// surface's frame callbacks, the requests "tell me when this frame is
// shown". SDL 2.26 asks for those itself but keeps the answers, and sends no
// event. So the backend asks for its own: one at a time, with a presented
// frame. One not answered for a while means the window is not shown; the
// answer, when it comes, means it is shown again.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>

#include "sdl/WindowSystem.h"
#include "wayland/WaylandHandles.h"

struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_surface;

namespace platform {

// The rule alone, without Wayland.
class FrameAnswerRule {
 public:
  using Clock = std::chrono::steady_clock;
  // A compositor answers within a refresh or two (17 ms at 60 Hz), a busy
  // one in tens of milliseconds. Taking a slow answer for "not shown" costs
  // a skipped frame or two, redrawn once the answer comes.
  static constexpr std::chrono::milliseconds kNotShownAfter{200};
  using Change = ShownWatch::Change;

  // True when the frame about to be presented should carry a request: none
  // is awaited.
  bool WantsRequest() const { return !awaiting_; }
  void Requested(Clock::time_point now);
  // The awaited answer came.
  Change Answered();
  // No answer since the request, at `now`.
  Change Check(Clock::time_point now);
  bool Shown() const { return shown_; }
  // The program itself hid or showed the window: what was learnt is old.
  void Reset();

 private:
  bool awaiting_ = false;
  bool shown_ = true;
  Clock::time_point requestedAt_{};
};

// The frame callbacks of one SDL window on SDL's Wayland driver, on an event
// queue of their own: SDL reads the display's events (in SDL_PumpEvents)
// and ours are sorted into that queue, which Update dispatches.
class WaylandFrameWatch final : public ShownWatch {
 public:
  // Null for empty handles (a window on any other driver).
  static std::unique_ptr<WaylandFrameWatch> For(const WaylandHandles& window);
  ~WaylandFrameWatch() override;
  WaylandFrameWatch(const WaylandFrameWatch&) = delete;
  WaylandFrameWatch& operator=(const WaylandFrameWatch&) = delete;

  // Just before a frame is presented: it asks for an answer, if none is
  // awaited.
  void BeforePresent() override;
  // After SDL has read the display's events.
  Change Update() override;
  // True while the window is taken to be not shown.
  bool NotShown() const override { return !rule_.Shown(); }
  void Reset() override;

 private:
  WaylandFrameWatch() = default;
  static void Done(void* data, wl_callback* callback, unsigned int time);
  void Forget();

  wl_display* display_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  wl_surface* surface_ = nullptr;  // SDL's surface, wrapped onto our queue
  wl_callback* awaited_ = nullptr;
  bool answered_ = false;
  FrameAnswerRule rule_;
};

}  // namespace platform
