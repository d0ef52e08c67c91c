// SPDX-License-Identifier: Zlib
// What the program reads among the X events SDL itself ignores:
//  - the window manager's end. When it exits, the X server puts the
//    program's windows back on the root and the keyboard focus back to
//    following the pointer (or to nobody, or to the root), and SDL, which
//    then sees no window of its own focused, drops every key. Nobody else
//    gives the focus back, so the program takes it for its active window;
//  - WM_STATE, which a manager sets Iconic when it minimizes a window. SDL
//    takes a window for minimized only by _NET_WM_STATE_HIDDEN or an unmap,
//    and matchbox does neither: it unmaps its frame and leaves the window
//    mapped, unviewable;
//  - the root's work area (_NET_WORKAREA), which a manager changes when a
//    panel comes or goes: the monitors the program keeps are listed again;
//  - the keyboard's group: SDL 2.26 maps the keys once, with the group of
//    the time, and again only when the server says the keyboard's mapping
//    changed. A group locked later (as desktops switch layouts on X11)
//    leaves the keys labelled as in the group before, so the program has
//    SDL map them again.
#pragma once

#include <SDL.h>

#include <memory>
#include <set>

#include "x11/X11Window.h"

namespace platform {

// Whether a window is minimized though SDL does not say so: its WM_STATE is
// Iconic. Being mapped but not viewable alone is no sign: a manager sets
// WM_STATE Normal on a window it manages before it maps its frame, and
// nothing tells the window when the frame is mapped. False for empty handles.
bool X11LooksMinimized(const X11Handles& window);

class X11WmWatch {
 public:
  // Watches the manager named on the root of `window`'s display (and any
  // that comes after it) through SDL's own events; null for empty handles.
  static std::unique_ptr<X11WmWatch> For(const X11Handles& window);
  ~X11WmWatch();
  X11WmWatch(const X11WmWatch&) = delete;
  X11WmWatch& operator=(const X11WmWatch&) = delete;

  // After events are read: if the manager has gone since, and the focus is
  // nobody's window, gives it to `active` (empty: nobody is given it).
  void AfterEvents(const X11Handles& active);
  // The X windows whose WM_STATE changed since the last call.
  std::set<unsigned long> TakeStateChanges();
  // Whether the root's work area changed since the last call.
  bool TakeWorkAreaChange();

 private:
  X11WmWatch(_XDisplay* display, unsigned long root);
  static int Filter(void* self, SDL_Event* event);
  void WatchTheNamedManager();

  _XDisplay* display_;
  unsigned long root_;
  unsigned long checkAtom_ = 0;
  unsigned long manager_ = 0;  // its check window; 0: none known
  bool gone_ = false;          // set by the filter
  bool renamed_ = false;       // the root names another manager, or none
  unsigned long wmStateAtom_ = 0;
  std::set<unsigned long> stateChanged_;
  unsigned long workAreaAtom_ = 0;
  bool workAreaChanged_ = false;
  int xkbEventBase_ = -1;  // -1: no XKB
};

}  // namespace platform
