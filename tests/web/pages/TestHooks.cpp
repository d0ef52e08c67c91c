// SPDX-License-Identifier: Zlib
// What the browser tests call in their pages (Module._sferon_test_...):
// time moved on by whole timer events, with the clock stopped, as the
// in-process tests' harness moves it; a form resized as its program would;
// the camera's turn; and whether the program has handled all that came. Called while the
// program waits for the browser, they must not wait themselves: they take
// messages straight from the queue, not through the loop.
#include <emscripten.h>

#include "core/Runtime.h"
#include "demo/Unit1.h"
#include "web/WebBackend.h"

namespace {

void HandleQueued() {
  platform::QueuedMessage m;
  while (platform::Runtime().Queue().Take(m)) platform::DispatchQueuedMessage(m);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void sferon_test_advance_timers(int events) {
  platform::RuntimeState& rt = platform::Runtime();
  for (int round = 0; round < events; ++round)
    for (const auto id : rt.TimersInDeadlineOrder()) {
      if (!rt.FireTimer(id)) continue;
      HandleQueued();
    }
}

EMSCRIPTEN_KEEPALIVE void sferon_test_resize(int width, int height) {
  Form1->ClientWidth = width;
  Form1->ClientHeight = height;
  HandleQueued();
}

EMSCRIPTEN_KEEPALIVE float sferon_test_phi() { return Form1->GetCamera().Phi; }

EMSCRIPTEN_KEEPALIVE int sferon_test_idle() {
  auto& backend = static_cast<platform::WebBackend&>(platform::Runtime().TheBackend());
  return backend.Idle() && !platform::Runtime().Queue().HasMessages();
}

}  // extern "C"
