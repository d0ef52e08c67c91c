// SPDX-License-Identifier: Zlib
#include "sdl/SdlDisplayLoss.h"

#include <unistd.h>
#include <wayland-client.h>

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

}  // namespace platform
