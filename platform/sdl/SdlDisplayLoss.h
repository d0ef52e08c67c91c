// SPDX-License-Identifier: Zlib
// Losing the display server ends the program at once, with one line on
// standard error and exit code 1, on X11 and on Wayland alike. On X11 Xlib's
// I/O error handler finds the loss (x11/X11Errors.h); on Wayland SDL reports
// it as a quit request, which is told apart from a real one here.
#pragma once

#include <SDL.h>

#include <string>
#include <thread>

#include "wayland/WaylandHandles.h"

namespace platform {

// The line names the program and the server lost ("the X server"); written
// once, before a loss can be seen.
void SetDisplayLossMessage(const std::string& programName, const std::string& server);
// Says the line and ends the process; safe in a signal or I/O error handler.
[[noreturn]] void EndOnDisplayLoss();
// On Wayland, if the connection that `window` is on has failed, the
// compositor is gone and the program ends as above. Nothing for empty
// handles. Asked after a quit request, and before each reading of events:
// once the connection has failed with events still queued for it (a read
// for another queue, as Mesa's EGL makes, queues the others' events too),
// libdecor's dispatch, which SDL runs first when it reads events, spins for
// ever: it dispatches until the queue is empty, and a failed connection
// dispatches nothing.
void EndIfWaylandConnectionLost(const WaylandHandles& window);

// For as long as it lives, a thread of its own ends the program as above
// once the compositor has closed the connection that `window` is on: for
// SDL's calls that wait on the connection in a loop which its failure never
// ends, as SDL_ShowWindow waits for the window's first configure. Nothing
// for empty handles.
class WaylandLossWatch {
 public:
  explicit WaylandLossWatch(const WaylandHandles& window);
  ~WaylandLossWatch();
  WaylandLossWatch(const WaylandLossWatch&) = delete;
  WaylandLossWatch& operator=(const WaylandLossWatch&) = delete;

 private:
  int stop_[2] = {-1, -1};  // a pipe: a byte written ends the thread
  std::thread thread_;
};

}  // namespace platform
