// SPDX-License-Identifier: Zlib
// SDL's X11 driver ignores events for windows that are not its own, but
// hands every event to an event filter as SDL_SYSWMEVENT when those are
// enabled; the filter takes what it needs and drops them all, so none of
// them reaches the queue.
#include "x11/X11WmWatch.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x11/X11Errors.h"

namespace platform {

bool X11LooksMinimized(const X11Handles& window) {
  if (!window) return false;
  Display* display = window.display;
  const Window xwindow = window.window;
  bool iconic = false;
  X11RequestsFailed(display, [&] {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, xwindow, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                           &data) == Success &&
        type == wmState && format == 32 && count >= 1 && data)
      iconic = *reinterpret_cast<long*>(data) == IconicState;
    if (data) XFree(data);
  });
  return iconic;
}

std::unique_ptr<X11WmWatch> X11WmWatch::For(const X11Handles& window) {
  if (!window) return nullptr;
  std::unique_ptr<X11WmWatch> watch(new X11WmWatch(window.display, DefaultRootWindow(window.display)));
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_SetEventFilter(Filter, watch.get());
  return watch;
}

X11WmWatch::X11WmWatch(Display* display, Window root) : display_(display), root_(root) {
  checkAtom_ = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  wmStateAtom_ = XInternAtom(display, "WM_STATE", False);
  workAreaAtom_ = XInternAtom(display, "_NET_WORKAREA", False);
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (XkbQueryExtension(display, &opcode, &xkbEventBase_, &error, &major, &minor))
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
  else
    xkbEventBase_ = -1;
  // SDL listens to the root's properties already; added to, not replaced.
  XWindowAttributes a;
  if (XGetWindowAttributes(display, root, &a))
    XSelectInput(display, root, a.your_event_mask | PropertyChangeMask);
  WatchTheNamedManager();
}

X11WmWatch::~X11WmWatch() {
  SDL_SetEventFilter(nullptr, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

int X11WmWatch::Filter(void* self, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  auto* watch = static_cast<X11WmWatch*>(self);
  const SDL_SysWMmsg* msg = event->syswm.msg;
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = msg->msg.x11.event;
  if (watch->xkbEventBase_ >= 0 && x.type == watch->xkbEventBase_) {
    const auto& xkb = reinterpret_cast<const XkbEvent&>(x);
    if (xkb.any.xkb_type == XkbStateNotify && (xkb.state.changed & XkbGroupStateMask)) {
      // Read next, before the keys that follow: SDL maps the keys anew for
      // a change of the pointer's mapping too, and does nothing more for it.
      XEvent remap{};
      remap.xmapping.type = MappingNotify;
      remap.xmapping.display = watch->display_;
      remap.xmapping.window = None;
      remap.xmapping.request = MappingPointer;
      XPutBackEvent(watch->display_, &remap);
    }
  } else if (x.type == PropertyNotify && x.xproperty.atom == watch->wmStateAtom_) {
    watch->stateChanged_.insert(x.xproperty.window);
  } else if (x.type == DestroyNotify && watch->manager_ != 0 && x.xdestroywindow.window == watch->manager_)
    watch->gone_ = true;
  else if (x.type == PropertyNotify && x.xproperty.window == watch->root_ &&
           x.xproperty.atom == watch->checkAtom_)
    watch->renamed_ = true;
  else if (x.type == PropertyNotify && x.xproperty.window == watch->root_ &&
           x.xproperty.atom == watch->workAreaAtom_)
    watch->workAreaChanged_ = true;
  return 0;
}

// The check window may be gone already (the root's note outlives a manager
// that was killed): then there is no manager to watch.
void X11WmWatch::WatchTheNamedManager() {
  manager_ = 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display_, root_, checkAtom_, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    named = static_cast<Window>(*reinterpret_cast<long*>(data));
  if (data) XFree(data);
  if (named == 0) return;
  const bool gone = X11RequestsFailed(display_, [&] { XSelectInput(display_, named, StructureNotifyMask); });
  if (!gone) manager_ = named;
}

std::set<unsigned long> X11WmWatch::TakeStateChanges() {
  std::set<unsigned long> changed;
  changed.swap(stateChanged_);
  return changed;
}

bool X11WmWatch::TakeWorkAreaChange() {
  const bool changed = workAreaChanged_;
  workAreaChanged_ = false;
  return changed;
}

void X11WmWatch::AfterEvents(const X11Handles& active) {
  if (renamed_) {
    renamed_ = false;
    const Window before = manager_;
    WatchTheNamedManager();
    if (before != 0 && manager_ != before) gone_ = true;
  }
  if (!gone_) return;
  gone_ = false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const bool nobodys = focus == PointerRoot || focus == None || focus == root_;
  if (!nobodys || !active) return;
  // The window may not be viewable (minimized, say): then nothing happens.
  X11RequestsFailed(display_,
                    [&] { XSetInputFocus(display_, active.window, RevertToPointerRoot, CurrentTime); });
}

}  // namespace platform
