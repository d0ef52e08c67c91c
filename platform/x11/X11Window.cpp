// SPDX-License-Identifier: Zlib
// What X11Window.h promises for the program's windows, through Xlib on
// SDL's own connection.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "geometry/NativeGeometry.h"
#include "x11/X11Errors.h"
#include "x11/X11Window.h"

namespace platform {
namespace {

Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

// A property of 32-bit items of `type`; empty when there is none.
std::vector<long> LongsOf(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count,
                         &after, &data) == Success &&
      actualType == type && format == 32 && data)
    items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) XFree(data);
  return items;
}

// A window manager runs (its check window still names itself: one that
// ended may have left the root's note behind) and answers requests for a
// frame's size.
bool WindowManagerAnswersFrameRequests(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = AtomOf(display, "_NET_SUPPORTING_WM_CHECK");
  const std::vector<long> wm = LongsOf(display, root, check, XA_WINDOW);
  if (wm.size() != 1) return false;
  const Window named = static_cast<Window>(wm[0]);
  std::vector<long> self;
  const bool gone = X11RequestsFailed(display, [&] { self = LongsOf(display, named, check, XA_WINDOW); });
  if (gone || self.size() != 1 || self[0] != wm[0]) return false;
  const std::vector<long> supported = LongsOf(display, root, AtomOf(display, "_NET_SUPPORTED"), XA_ATOM);
  const long request = static_cast<long>(AtomOf(display, "_NET_REQUEST_FRAME_EXTENTS"));
  return std::find(supported.begin(), supported.end(), request) != supported.end();
}

// Asks `done` until it holds or `timeoutMs` pass: again whenever the
// server sends something (the window manager's answer comes with an event
// for the window), and at least every millisecond, for an event that
// arrived with the reply to the question before and so never wakes the
// wait. Each question is a round trip, so its answer is never stale.
bool WaitFor(Display* display, int timeoutMs, const std::function<bool()>& done) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  for (;;) {
    if (done()) return true;
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) return false;
    pollfd input{ConnectionNumber(display), POLLIN, 0};
    poll(&input, 1, 1);
  }
}

// WM_NAME's text. Latin-1, as STRING, when that holds every character.
// Otherwise compound text, in which ASCII and Latin-1 stand as they are and
// every other character goes into a UTF-8 segment (ESC % G ... ESC % @),
// which Xlib reads back in any locale. Xlib's own conversion depends on the
// C library's locale: in the C one it drops what Latin-2 lacks, such as a
// dash. Returns whether the text is Latin-1.
bool LegacyName(const std::string& utf8, std::string& out) {
  bool latin1 = true;
  std::string segment;
  auto flush = [&] {
    if (segment.empty()) return;
    out += "\x1b%G" + segment + "\x1b%@";
    segment.clear();
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead == '\t' || lead == '\n' || (lead >= 0x20 && lead < 0x7F)) {
      flush();
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      const unsigned codePoint = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
      if ((next & 0xC0) == 0x80 && codePoint >= 0xA0) {  // Latin-1's upper half
        flush();
        out += static_cast<char>(codePoint);
        i += 2;
        continue;
      }
    }
    latin1 = false;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t taken = std::min(length, utf8.size() - i);
    segment.append(utf8, i, taken);
    i += taken;
  }
  flush();
  return latin1;
}

}  // namespace

X11Handles LookUpX11Handles(SDL_Window* window) {
  if (!window) return {};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

bool SetX11Title(const X11Handles& window, const char* titleUtf8) {
  if (!window) return false;
  Display* display = window.display;
  const Window xwindow = window.window;
  const std::string title = titleUtf8 ? titleUtf8 : "";
  XChangeProperty(display, xwindow, AtomOf(display, "_NET_WM_NAME"), AtomOf(display, "UTF8_STRING"), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  std::string legacy;
  const Atom type = LegacyName(title, legacy) ? XA_STRING : AtomOf(display, "COMPOUND_TEXT");
  XChangeProperty(display, xwindow, XA_WM_NAME, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(legacy.data()), static_cast<int>(legacy.size()));
  XFlush(display);
  return true;
}

void SetX11Placement(const X11Handles& window, bool wmPlaces) {
  if (!window) return;
  Display* display = window.display;
  const Window xwindow = window.window;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  if (!XGetWMNormalHints(display, xwindow, hints, &supplied)) hints->flags = 0;
  if (wmPlaces)
    hints->flags &= ~(USPosition | PPosition);
  else
    hints->flags |= USPosition;
  XSetWMNormalHints(display, xwindow, hints);
  XFree(hints);
  XFlush(display);
}

bool RequestX11FrameExtents(const X11Handles& window) {
  Display* display = window.display;
  const Window xwindow = window.window;
  if (!window || !WindowManagerAnswersFrameRequests(display)) return false;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = xwindow;
  request.xclient.message_type = AtomOf(display, "_NET_REQUEST_FRAME_EXTENTS");
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  XFlush(display);
  return true;
}

bool AwaitX11FrameExtents(const X11Handles& window, int timeoutMs, FrameExtents& extents) {
  if (!window) return false;
  Display* display = window.display;
  const Window xwindow = window.window;
  const Atom property = AtomOf(display, "_NET_FRAME_EXTENTS");
  return WaitFor(display, timeoutMs, [&] {
    const std::vector<long> e = LongsOf(display, xwindow, property, XA_CARDINAL);
    if (e.size() != 4) return false;
    extents = {static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
               static_cast<int>(e[3])};
    return true;
  });
}

bool FrameEdgesReadBySdl(SDL_Window* window, FrameExtents& edges) {
  FrameExtents e;
  if (SDL_GetWindowBordersSize(window, &e.top, &e.left, &e.bottom, &e.right) != 0 ||
      (e.top | e.left | e.bottom | e.right) == 0)
    return false;
  edges = e;
  return true;
}

bool MeasureX11Frame(const X11Handles& window, FrameExtents& edges) {
  if (!window) return false;
  Display* display = window.display;
  const Window xwindow = window.window;
  const std::vector<long> said =
      LongsOf(display, xwindow, AtomOf(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
  if (said.size() == 4) {
    edges = {static_cast<int>(said[0]), static_cast<int>(said[1]), static_cast<int>(said[2]),
             static_cast<int>(said[3])};
    return true;
  }
  // A manager that says nothing: its frame is the window below the root
  // that holds ours. The frame's place and size are outside its border.
  // One that does not reparent may still put an X border around ours
  // (dwm, ratpoison, bspwm): that is the frame then.
  Window frame = xwindow, root = 0;
  for (;;) {
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, frame, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    frame = parent;
  }
  XWindowAttributes outer, inner;
  if (!XGetWindowAttributes(display, xwindow, &inner) || (frame == xwindow && inner.border_width == 0))
    return false;
  int x = 0, y = 0;
  Window child = 0;
  if (frame == xwindow)
    outer = inner;
  else if (!XGetWindowAttributes(display, frame, &outer))
    return false;
  if (!XTranslateCoordinates(display, xwindow, root, 0, 0, &x, &y, &child)) return false;
  // A frame that does not hold the window yet (kwin_x11's is 1x1 at first)
  // tells nothing.
  const auto around = EdgesAround(
      {outer.x, outer.y, outer.width + 2 * outer.border_width, outer.height + 2 * outer.border_width},
      {x, y, inner.width, inner.height});
  if (!around) return false;
  edges = *around;
  return true;
}

bool ResizeUnmappedX11Window(const X11Handles& window, int width, int height, int timeoutMs) {
  if (!window || width <= 0 || height <= 0) return false;
  Display* display = window.display;
  const Window xwindow = window.window;
  XResizeWindow(display, xwindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(display);
  return WaitFor(display, timeoutMs, [&] {
    XWindowAttributes a;
    return XGetWindowAttributes(display, xwindow, &a) && a.width == width && a.height == height;
  });
}

bool MapX11WindowWithin(const X11Handles& window, int timeoutMs) {
  if (!window) return false;
  Display* display = window.display;
  const Window xwindow = window.window;
  XMapRaised(display, xwindow);
  XFlush(display);
  const bool mapped = WaitFor(display, timeoutMs, [&] {
    XWindowAttributes a;
    return (XGetWindowAttributes(display, xwindow, &a) && a.map_state != IsUnmapped) ||
           SDL_HasEvent(SDL_QUIT);
  });
  XWindowAttributes a;
  if (mapped && XGetWindowAttributes(display, xwindow, &a) && a.map_state != IsUnmapped) return true;
  // SDL maps it once more (the manager, if it ever wakes, maps it once) and
  // takes this notice as the server's; the real one comes among later
  // events, where SDL finds the window already shown.
  XEvent notice{};
  notice.xmap.type = MapNotify;
  notice.xmap.display = display;
  notice.xmap.event = xwindow;
  notice.xmap.window = xwindow;
  XPutBackEvent(display, &notice);
  return true;
}

}  // namespace platform
