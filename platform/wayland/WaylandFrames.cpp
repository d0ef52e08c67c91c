// SPDX-License-Identifier: Zlib
#include "wayland/WaylandFrames.h"

#include <wayland-client.h>

namespace platform {

void FrameAnswerRule::Requested(Clock::time_point now) {
  awaiting_ = true;
  requestedAt_ = now;
}

FrameAnswerRule::Change FrameAnswerRule::Answered() {
  awaiting_ = false;
  if (shown_) return Change::Unchanged;
  shown_ = true;
  return Change::Shown;
}

FrameAnswerRule::Change FrameAnswerRule::Check(Clock::time_point now) {
  if (!awaiting_ || !shown_ || now - requestedAt_ < kNotShownAfter) return Change::Unchanged;
  shown_ = false;
  return Change::NotShown;
}

void FrameAnswerRule::Reset() {
  awaiting_ = false;
  shown_ = true;
}

std::unique_ptr<WaylandFrameWatch> WaylandFrameWatch::For(const WaylandHandles& window) {
  if (!window) return nullptr;
  std::unique_ptr<WaylandFrameWatch> watch(new WaylandFrameWatch());
  watch->display_ = window.display;
  watch->queue_ = wl_display_create_queue(watch->display_);
  if (!watch->queue_) return nullptr;
  // Requests made through the wrapper put their answers on our queue; the
  // surface itself stays SDL's.
  watch->surface_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(window.surface));
  if (!watch->surface_) return nullptr;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(watch->surface_), watch->queue_);
  return watch;
}

WaylandFrameWatch::~WaylandFrameWatch() {
  Forget();
  if (surface_) wl_proxy_wrapper_destroy(surface_);
  if (queue_) wl_event_queue_destroy(queue_);
}

void WaylandFrameWatch::Forget() {
  // An answer that comes after this goes to a destroyed proxy and is dropped.
  if (awaited_) wl_callback_destroy(awaited_);
  awaited_ = nullptr;
  answered_ = false;
}

void WaylandFrameWatch::Done(void* data, wl_callback* callback, unsigned int) {
  auto* self = static_cast<WaylandFrameWatch*>(data);
  wl_callback_destroy(callback);
  if (callback != self->awaited_) return;
  self->awaited_ = nullptr;
  self->answered_ = true;
}

// The request is part of the surface's next state, which the swap commits.
void WaylandFrameWatch::BeforePresent() {
  if (!rule_.WantsRequest()) return;
  static const wl_callback_listener listener = {&WaylandFrameWatch::Done};
  awaited_ = wl_surface_frame(surface_);
  if (!awaited_) return;
  wl_callback_add_listener(awaited_, &listener, this);
  rule_.Requested(FrameAnswerRule::Clock::now());
}

ShownWatch::Change WaylandFrameWatch::Update() {
  wl_display_dispatch_queue_pending(display_, queue_);
  if (answered_) {
    answered_ = false;
    return rule_.Answered();
  }
  return rule_.Check(FrameAnswerRule::Clock::now());
}

void WaylandFrameWatch::Reset() {
  Forget();
  rule_.Reset();
}

}  // namespace platform
