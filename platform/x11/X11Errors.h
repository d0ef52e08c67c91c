// SPDX-License-Identifier: Zlib
// The X11 errors that Xlib by default turns into an exit from deep inside
// some X call, and requests made where an error is an answer, not a fault.
// Xlib keeps one error handler and one I/O error handler for the whole
// process, so these hold for every X connection in it, SDL's included.
#pragma once

#include <functional>
#include <string>

struct _XDisplay;  // Xlib's Display; its header's macros clash with much

namespace platform {

// On X11: losing the display ends the program at once with a message.
void InstallDisplayLossHandler(const std::string& programName);
// On X11: a BadWindow answer to a message sent to a window that is already
// destroyed (SDL's wake-up of its event loop) is dropped, and so is a
// refused request for the keyboard focus or to restack a window; other
// errors go to the error handler installed before, or, where that is Xlib's
// own, end the program with a one-line message and exit code 1.
void InstallX11ErrorFilter(const std::string& programName);

// Makes the requests in `requests` with X errors kept instead of reported
// (a window that a property names may be gone); true when one of them
// failed. The handler in place before is back when it returns.
bool X11RequestsFailed(_XDisplay* display, const std::function<void()>& requests);

}  // namespace platform
