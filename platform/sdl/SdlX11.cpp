// When the X server goes away, Xlib's default is to print a note and call
// exit() from deep inside whatever X call noticed it. Exit handlers then try
// to tear down windows on the dead connection, which can re-enter the same
// error and hang. This handler says what happened and ends the process at
// once, with a failure code.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "SdlBackend.h"

namespace platform {
namespace {

char g_message[256];

int DisplayLost(Display*) {
  const ssize_t written = write(STDERR_FILENO, g_message, std::strlen(g_message));
  (void)written;
  _exit(1);
}

}  // namespace

void InstallDisplayLossHandler(const std::string& programName) {
  const std::string text =
      programName + ": lost the connection to the X server (it ended or was killed); stopping.\n";
  std::strncpy(g_message, text.c_str(), sizeof g_message - 1);
  XSetIOErrorHandler(DisplayLost);
}

}  // namespace platform
