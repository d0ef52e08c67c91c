// SPDX-License-Identifier: Zlib
#include "sdl/SdlDisplayLoss.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// File-static: the I/O error handler that says it has no pointer of ours.
char g_lostMessage[256] = "program: lost the connection to the display; stopping.\n";

}  // namespace

void SetDisplayLossMessage(const std::string& programName, const std::string& server) {
  const std::string text =
      programName + ": lost the connection to " + server + " (it ended or was killed); stopping.\n";
  std::strncpy(g_lostMessage, text.c_str(), sizeof g_lostMessage - 1);
}

void EndOnDisplayLoss() {
  const ssize_t written = write(STDERR_FILENO, g_lostMessage, std::strlen(g_lostMessage));
  (void)written;
  _exit(1);
}

// SDL 2.26 turns a failed dispatch of the Wayland connection into SDL_QUIT
// and nothing else; the connection keeps its error.
void EndIfWaylandConnectionLost(const WaylandHandles& window) {
  if (window && wl_display_get_error(window.display) != 0) EndOnDisplayLoss();
}

// The connection's socket is asked for no events: its hang-up and errors
// are reported all the same, and reading stays SDL's.
WaylandLossWatch::WaylandLossWatch(const WaylandHandles& window) {
  if (!window || pipe2(stop_, O_CLOEXEC) != 0) return;
  const int connection = wl_display_get_fd(window.display);
  const int stop = stop_[0];
  // The program's signals stay with its main thread: the thread starts with
  // them all blocked.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  thread_ = std::thread([connection, stop] {
    pollfd fds[2] = {{connection, 0, 0}, {stop, POLLIN, 0}};
    for (;;) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0 || (fds[0].revents & POLLNVAL) != 0) return;
      if ((fds[0].revents & (POLLHUP | POLLERR)) != 0) EndOnDisplayLoss();
    }
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WaylandLossWatch::~WaylandLossWatch() {
  if (thread_.joinable()) {
    const char byte = 0;
    const ssize_t written = write(stop_[1], &byte, 1);
    (void)written;
    thread_.join();
  }
  for (const int fd : stop_)
    if (fd >= 0) close(fd);
}

}  // namespace platform
