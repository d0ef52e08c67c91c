// Two X11 failures that Xlib by default turns into an exit from deep inside
// some X call:
//
// When the X server goes away, Xlib prints a note and calls exit(). Exit
// handlers then try to tear down windows on the dead connection, which can
// re-enter the same error and hang. The IO error handler says what happened
// and ends the process at once, with a failure code.
//
// SDL wakes its waiting event loop by sending a message to one of the
// program's windows over a second connection. The server may take that
// request only after the window has been destroyed over the first one, and
// then answers BadWindow, which Xlib reports when that connection is next
// read, often at SDL_Quit, and exits with 1. A wake-up for a window that is
// gone has nothing left to wake, so the error filter drops that one error;
// every other error goes to the handler that was there before.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "SdlBackend.h"

namespace platform {
namespace {

// The X protocol's request code of SendEvent (X_SendEvent in Xproto.h, whose
// BOOL clashes with the platform's).
constexpr unsigned char kSendEventRequest = 25;

char g_message[256];
XErrorHandler g_previousErrorHandler = nullptr;

int DisplayLost(Display*) {
  const ssize_t written = write(STDERR_FILENO, g_message, std::strlen(g_message));
  (void)written;
  _exit(1);
}

int FilterError(Display* display, XErrorEvent* error) {
  if (error->request_code == kSendEventRequest && error->error_code == BadWindow) return 0;
  return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

}  // namespace

void InstallDisplayLossHandler(const std::string& programName) {
  const std::string text =
      programName + ": lost the connection to the X server (it ended or was killed); stopping.\n";
  std::strncpy(g_message, text.c_str(), sizeof g_message - 1);
  XSetIOErrorHandler(DisplayLost);
}

void InstallX11ErrorFilter() {
  const XErrorHandler previous = XSetErrorHandler(FilterError);
  if (previous != FilterError) g_previousErrorHandler = previous;
}

}  // namespace platform
