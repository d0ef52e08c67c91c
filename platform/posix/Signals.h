// SPDX-License-Identifier: Zlib
// The signals the SDL backend takes over for the whole process.
//
// SIGINT and SIGTERM are quit requests. SDL's own handlers would do that
// too, but SDL puts the default action back when it stops, so a second
// signal during the program's exit killed it by the signal. Ours stay in
// place until the process ends: every such signal, however many and however
// close together, ends the program as the first one does, with 0. A quit
// request that nobody takes from the queue within 300 ms (the program is
// stuck inside a call that never returns), and a signal that comes once
// SDL has stopped, end the process at once with 0.
//
// SIGPIPE is ignored: a write to a display whose server has gone then fails
// with EPIPE, which Xlib's I/O error path turns into the program's one line
// and exit code 1, instead of a death by the signal.
#pragma once

namespace platform {

// Before SDL's video starts: installs the handlers (once for the process)
// and tells SDL to install none.
void TakeOverSignals();
// Before GL's warm-up starts: makes the thread that turns quit signals
// into events, which forwards none yet. A thread made while another one
// loads libraries waits for the loader (glibc sets a new thread's
// thread-local storage up under the loader's lock): made later, this one
// kept a start waiting some 25 ms while Mesa's driver loaded.
void StartQuitSignals();
// Once SDL's video has started: from now on a quit signal becomes an
// SDL_QUIT event, which also wakes a wait for events. Until then a quit
// signal ends the process at once with 0.
void ForwardQuitSignals();
// Before SDL stops, or when its start failed: signals are no longer turned
// into events (there is no queue to put them in), but they stay caught.
void StopQuitSignals();
// The program's loop has taken a quit request from the queue.
void QuitRequestTaken();

}  // namespace platform
