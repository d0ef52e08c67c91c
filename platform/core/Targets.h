// SPDX-License-Identifier: Zlib
// How the core reaches the layer above without knowing it. A form registers
// a target for its window, a timer one for its id, the application one for
// a quit request: a plain function and the object it is called on, so that
// the core names no class of the layer above and needs no object of its own
// per registration.
#pragma once

#include <map>

#include "core/MessageQueue.h"

namespace platform {

template <class... Args>
struct Target {
  void (*call)(void* self, Args... args) = nullptr;
  void* self = nullptr;

  explicit operator bool() const { return call != nullptr; }
  void operator()(Args... args) const { call(self, args...); }
};

// Handles a message for the target's window: taken from the queue, or sent
// at once (a size change the program made itself).
using WindowTarget = Target<const QueuedMessage&>;
// Who handles which window.
using WindowTargets = std::map<HWND, WindowTarget>;
// One event of the timer of that id.
using TimerTarget = Target<unsigned>;
// What a quit request from the system does while the program runs.
using QuitTarget = Target<>;

}  // namespace platform
