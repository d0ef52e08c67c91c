// SPDX-License-Identifier: Zlib
#include "core/ModalService.h"

#include "core/Runtime.h"

namespace platform {
namespace {

// Handlers that post message after message would keep the box from its
// own events: at most this many in one turn.
constexpr int kMostMessagesATurn = 256;

}  // namespace

int RuntimeState::ServeWhileModal() {
  QueuedMessage m;
  for (int n = 0; n < kMostMessagesATurn && queue_.Take(m); ++n) {
    // The quit request is the program's loop's, once the box has its answer.
    if (m.message == WM_QUIT) {
      queue_.PostQuit(static_cast<int>(m.wParam));
      return -1;
    }
    Dispatch(m);
  }
  if (queue_.Pending() > 0) return 0;
  if (!clockStopped_)
    if (auto id = timers_.TakeDue(TimerSchedule::Clock::now()))
      Dispatch(QueuedMessage{nullptr, WM_TIMER, *id, 0, held_});
  return clockStopped_ ? -1 : WaitTimeout();
}

}  // namespace platform
