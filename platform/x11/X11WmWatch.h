// SPDX-License-Identifier: Zlib
// The window manager's end, on X11. When it exits, the X server puts the
// program's windows back on the root and the keyboard focus back to
// following the pointer (or to nobody, or to the root), and SDL, which then sees no window
// of its own focused, drops every key. Nobody else gives the focus back, so
// the program takes it for its active window.
#pragma once

#include <SDL.h>

#include <memory>

struct _XDisplay;  // Xlib's Display; its header's macros clash with much

namespace platform {

class X11WmWatch {
 public:
  // Watches the manager named on the root of `window`'s display (and any
  // that comes after it) through SDL's own events; null on other drivers.
  static std::unique_ptr<X11WmWatch> For(SDL_Window* window);
  ~X11WmWatch();
  X11WmWatch(const X11WmWatch&) = delete;
  X11WmWatch& operator=(const X11WmWatch&) = delete;

  // After events are read: if the manager has gone since, and the focus is
  // nobody's window, gives it to `active` (null: nobody is given it).
  void AfterEvents(SDL_Window* active);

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
};

}  // namespace platform
