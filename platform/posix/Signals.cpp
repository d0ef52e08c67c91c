// SPDX-License-Identifier: Zlib
// The handler only writes a byte to a pipe, which is all a signal handler
// may safely do; a thread of ours reads the pipe and puts the quit request
// into SDL's queue, whose push wakes the thread waiting for events. Writing
// the event from the handler itself, as SDL does from its pump, could
// interrupt the queue while the program holds its lock.
#include "posix/Signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace platform {
namespace {

constexpr char kQuit = 'q';
constexpr char kStop = 's';

// Process-wide, as the handlers are. The pipe is never closed: a signal may
// come at any moment until the process ends.
int g_pipe[2] = {-1, -1};
std::mutex g_mutex;  // over the forwarder and its users
// Never destroyed at exit: a program may end with its backend still up
// (and the forwarder running), where a joinable thread's destructor would
// terminate it.
std::thread* g_forwarder = nullptr;
int g_users = 0;  // backends that started it
std::atomic<bool> g_forwarding{false};
std::atomic<bool> g_quitTaken{false};

// The program's loops take a quit request within a few tens of
// milliseconds (the box's wakes every 50). One left waiting this long
// means the program is stuck inside some call (a library waiting on a
// lock or on another process), where nothing would ever read it.
constexpr int kQuitTakenWithinMs = 300;

// Ends the process with 0 at once: what the quit request would have ended
// in, without the exit handlers, which may block on whatever holds the
// program. The system call itself, not _exit, which a sanitizer's exit
// checks intercept.
[[noreturn]] void EndNow() {
  for (;;) syscall(SYS_exit_group, 0);
}

// With no queue to put it in (SDL has not started, or has stopped: the
// program is ending), a quit signal ends the process there and then.
void OnQuitSignal(int) {
  if (!g_forwarding.load()) EndNow();
  const int saved = errno;
  const ssize_t written = write(g_pipe[1], &kQuit, 1);  // a full pipe has a quit waiting already
  (void)written;
  errno = saved;
}

// One quit request waiting is enough: a flood of signals closes the form
// once.
void Forward() {
  char bytes[64];
  bool awaiting = false;  // a quit request was put in the queue and not yet taken
  Uint64 deadline = 0;
  for (;;) {
    int timeoutMs = -1;
    if (awaiting) {
      if (g_quitTaken.load()) {
        awaiting = false;
      } else {
        const Uint64 now = SDL_GetTicks64();
        if (now >= deadline) EndNow();
        timeoutMs = static_cast<int>(deadline - now);
      }
    }
    pollfd input{g_pipe[0], POLLIN, 0};
    const int ready = poll(&input, 1, timeoutMs);
    if (ready <= 0) continue;  // timed out, or interrupted: look again
    const ssize_t got = read(g_pipe[0], bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return;
    bool quit = false;
    for (ssize_t i = 0; i < got; ++i) {
      if (bytes[i] == kStop) return;
      quit = quit || bytes[i] == kQuit;
    }
    if (!quit) continue;
    if (!awaiting) {
      awaiting = true;
      g_quitTaken = false;
      deadline = SDL_GetTicks64() + kQuitTakenWithinMs;
    }
    if (!SDL_HasEvent(SDL_QUIT)) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      e.quit.timestamp = SDL_GetTicks();
      SDL_PushEvent(&e);
    }
  }
}

void InstallOnce() {
  if (g_pipe[0] >= 0) return;  // already ours
  if (pipe2(g_pipe, O_CLOEXEC) != 0) return;
  fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace

void TakeOverSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::lock_guard<std::mutex> lock(g_mutex);
  InstallOnce();
}

void StartQuitSignals() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_pipe[0] < 0 || g_users++ > 0) return;
  g_forwarder = new std::thread(Forward);
}

void ForwardQuitSignals() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_forwarder) g_forwarding = true;
}

void StopQuitSignals() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_users == 0 || --g_users > 0) return;
  // The stop byte must get through even with the pipe full of quits, which
  // the forwarder is reading.
  while (write(g_pipe[1], &kStop, 1) < 0 && (errno == EINTR || errno == EAGAIN)) SDL_Delay(1);
  g_forwarder->join();
  delete g_forwarder;
  g_forwarder = nullptr;
  g_forwarding = false;
}

void QuitRequestTaken() { g_quitTaken = true; }

}  // namespace platform
