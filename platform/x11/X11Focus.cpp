// SPDX-License-Identifier: Zlib
#include "x11/X11Focus.h"

#include <X11/Xlib.h>

#include "x11/X11Errors.h"
#include "x11/X11Window.h"

namespace platform {
namespace {

// Only a window manager selects SubstructureRedirect on the root.
bool ManagerRuns(Display* display) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, DefaultRootWindow(display), &a) &&
         (a.all_event_masks & SubstructureRedirectMask) != 0;
}

// Refused for a window that is not viewable: then the focus stays.
void FocusOn(Display* display, Window window) {
  X11RequestsFailed(display, [&] { XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime); });
}

}  // namespace

void RevertFocusToThePointer(const X11Handles& window) {
  if (!window) return;
  Display* display = window.display;
  const Window xwindow = window.window;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == xwindow && revert != RevertToPointerRoot) FocusOn(display, xwindow);
}

void TakeFocusOnClickWithoutManager(const X11Handles& window) {
  if (!window || ManagerRuns(window.display)) return;
  Display* display = window.display;
  const Window xwindow = window.window;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus != xwindow && focus != PointerRoot) FocusOn(display, xwindow);
}

}  // namespace platform
