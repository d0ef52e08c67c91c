// SPDX-License-Identifier: Zlib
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
// gone has nothing left to wake, so the error filter drops that one error.
// Any other error that nobody else catches means the program cannot go on
// (most often another program destroyed its window): instead of Xlib's
// several lines of protocol detail it says so in one line and ends with 1.
// A handler installed before the filter still gets those errors.
//
// A request for the keyboard focus, or to restack a window, may be refused
// for reasons that come and go (a window manager maps a window's frame a
// moment after the window itself, and a focus request in between fails with
// BadMatch): such a refusal leaves the window only unfocused or lower, so it
// is dropped too.
//
// A question where a window is (TranslateCoordinates) may name a window
// that went away meanwhile: SDL asks it of the window manager's frame
// around the program's window, found a round trip before, whenever the
// window is configured, and a manager that exits destroys its frames
// right then. An answer refused changes nothing, so that error is dropped;
// a window of the program's that is gone fails every request that uses it
// next.
#include "x11/X11Errors.h"

#include "sdl/SdlDisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// The X protocol's request code of SendEvent (X_SendEvent in Xproto.h, whose
// BOOL clashes with the platform's).
constexpr unsigned char kSendEventRequest = 25;
// ConfigureWindow (12, which XRaiseWindow and XRestackWindows make),
// CirculateWindow (13) and SetInputFocus (42).
constexpr unsigned char kConfigureWindowRequest = 12;
constexpr unsigned char kCirculateWindowRequest = 13;
constexpr unsigned char kSetInputFocusRequest = 42;
constexpr unsigned char kTranslateCoordinatesRequest = 40;

// What the handlers read is file-static, not in the backend's state: Xlib
// calls a handler with the display and the error alone, no pointer of ours
// to find a backend by, and keeps one of each kind for the whole process.
// They are also installed before any backend exists (SDL keeps the handler
// it finds when its video starts) and must outlive it: a late wake-up error
// is reported as SDL closes its connections. The texts are written once, at
// installation; the handlers only read them.
char g_programName[128] = "program";
XErrorHandler g_previousErrorHandler = nullptr;
// Set by the handler that X11RequestsFailed puts in for its requests.
bool g_errorKept = false;

void Say(const char* text) {
  const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

int DisplayLost(Display*) { EndOnDisplayLoss(); }

[[noreturn]] void StopOnError(Display* display, XErrorEvent* error) {
  char what[96] = "";
  XGetErrorText(display, error->error_code, what, sizeof what);
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  char line[512];
  std::snprintf(line, sizeof line, "%s: %s (X error: %s, request %d); stopping.\n", g_programName,
                gone ? "its window no longer exists, another program may have destroyed it"
                     : "the X server refused a request",
                what, error->request_code);
  Say(line);
  _exit(1);
}

// A ConfigureWindow fails with BadMatch only for its stacking (a sibling
// that is none); other errors of it say more, a window gone, say.
bool IsRefusedFocusOrStacking(const XErrorEvent* error) {
  switch (error->request_code) {
    case kSetInputFocusRequest:
    case kCirculateWindowRequest: return true;
    case kConfigureWindowRequest: return error->error_code == BadMatch;
    default: return false;
  }
}

int FilterError(Display* display, XErrorEvent* error) {
  if (error->request_code == kSendEventRequest && error->error_code == BadWindow) return 0;
  if (IsRefusedFocusOrStacking(error)) return 0;
  if (error->request_code == kTranslateCoordinatesRequest && error->error_code == BadWindow) return 0;
  if (g_previousErrorHandler) return g_previousErrorHandler(display, error);
  StopOnError(display, error);
}

int KeepError(Display*, XErrorEvent*) {
  g_errorKept = true;
  return 0;
}

}  // namespace

void InstallDisplayLossHandler(const std::string& programName) {
  SetDisplayLossMessage(programName, "the X server");
  XSetIOErrorHandler(DisplayLost);
}

void InstallX11ErrorFilter(const std::string& programName) {
  std::snprintf(g_programName, sizeof g_programName, "%s", programName.c_str());
  // Putting Xlib's own handler back tells which one that is.
  const XErrorHandler previous = XSetErrorHandler(nullptr);
  const XErrorHandler xlibDefault = XSetErrorHandler(FilterError);
  if (previous != FilterError) g_previousErrorHandler = previous == xlibDefault ? nullptr : previous;
}

// Each sync makes the server answer what was sent so far: before, so that
// older errors are reported as usual; after, so that these are kept.
bool X11RequestsFailed(Display* display, const std::function<void()>& requests) {
  XSync(display, False);
  g_errorKept = false;
  const XErrorHandler previous = XSetErrorHandler(KeepError);
  requests();
  XSync(display, False);
  const bool failed = g_errorKept;
  XSetErrorHandler(previous);
  return failed;
}

}  // namespace platform
