// SPDX-License-Identifier: Zlib
#include "box/x11/BoxX11.h"

#include "geometry/Placement.h"
#include "x11/X11Errors.h"
#include "x11/X11Window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>

namespace platform {
namespace {

// How long the owner is asked for again while the focus is nobody's.
constexpr Uint64 kActivationWaitMs = 300;

bool Viewable(Display* display, Window window) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

// Refused for a window that is not viewable, or not any more: then nothing
// is lost but the focus. When the window goes, the keys follow the pointer
// again rather than going to nobody.
void FocusOn(Display* display, Window window) {
  X11RequestsFailed(display, [&] { XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime); });
}

// A top-level window of a client (it has WM_STATE), or inside one: none of
// those of the box and its owner. The window manager's own windows (its
// frames, its check window) and the root are nobody's.
bool AnotherClientsWindow(Display* display, Window w, Window box, Window owner) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  bool others = false;
  X11RequestsFailed(display, [&] {
    for (Window at = w; at != 0 && at != box && at != owner;) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, at, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count,
                             &after, &data) == Success &&
          type != 0)
        others = true;
      if (data) XFree(data);
      Window root = 0, parent = 0;
      Window* children = nullptr;
      unsigned n = 0;
      if (others || !XQueryTree(display, at, &root, &parent, &children, &n)) break;
      if (children) XFree(children);
      at = parent == root ? 0 : parent;
    }
  });
  return others;
}

// Whether the root says a window manager runs that takes activation
// requests (_NET_ACTIVE_WINDOW among what it supports).
bool ManagerTakesActivation(Display* display) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  bool takes = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False),
                         0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32 && data)
    for (unsigned long i = 0; i < count && !takes; ++i)
      takes = reinterpret_cast<long*>(data)[i] == long(active);
  if (data) XFree(data);
  return takes;
}

KeySym KeySymOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN: return XK_Return;
    case SDLK_KP_ENTER: return XK_KP_Enter;
    case SDLK_SPACE: return XK_space;
    case SDLK_ESCAPE: return XK_Escape;
    case SDLK_TAB: return XK_Tab;
    case SDLK_LEFT: return XK_Left;
    case SDLK_RIGHT: return XK_Right;
    default: return NoSymbol;
  }
}

}  // namespace

bool X11OuterFrame(const X11Handles& window, SDL_Rect& frame) {
  Display* display = window.display;
  const Window xwindow = window.window;
  if (!window) return false;
  XWindowAttributes a;
  int x = 0, y = 0;
  Window child = 0;
  if (!XGetWindowAttributes(display, xwindow, &a) ||
      !XTranslateCoordinates(display, xwindow, a.root, 0, 0, &x, &y, &child))
    return false;
  FrameExtents e;
  if (!MeasureX11Frame(window, e)) e = {};
  frame = {x - e.left, y - e.top, a.width + e.left + e.right, a.height + e.top + e.bottom};
  return true;
}

bool X11Framed(const X11Handles& box) {
  Display* display = box.display;
  const Window window = box.window;
  if (!box) return false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  return parent != root;
}

void MoveX11Frame(const X11Handles& box, int x, int y, const FrameExtents& edges, int timeoutMs) {
  Display* display = box.display;
  const Window window = box.window;
  if (!box) return;
  const auto clientOnScreen = [&](int& cx, int& cy) {
    Window child = 0;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &cx, &cy, &child) != 0;
  };
  int beforeX = 0, beforeY = 0;
  const bool mapped = Viewable(display, window) && clientOnScreen(beforeX, beforeY);
  XMoveWindow(display, window, x, y);
  XFlush(display);
  if (!mapped) return;  // X places it as asked, and the manager its frame so when it maps it
  // Some managers put the client, not the frame, where the request says
  // (twm): the frame then lands off by its edges, and is moved once more by
  // as much. The client is waited for where either puts it: a manager may
  // first move it elsewhere, to a place of its own (kwin_x11 places the
  // frame it has just made), before it takes the move.
  const Point frameThere{x + edges.left, y + edges.top}, clientThere{x, y};
  Point client{beforeX, beforeY};
  const auto answered = [&] {
    return client == frameThere || (client == clientThere && !(client == Point{beforeX, beforeY}));
  };
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  while (!answered() && SDL_GetTicks64() < deadline) {
    pollfd input{ConnectionNumber(display), POLLIN, 0};
    poll(&input, 1, 1);
    if (!clientOnScreen(client.x, client.y)) return;
  }
  if (!answered()) return;
  if (const auto again = MoveAgainFor({x, y}, {client.x - edges.left, client.y - edges.top}, edges)) {
    XMoveWindow(display, window, again->x, again->y);
    XFlush(display);
  }
}

void MarkAsDialog(const X11Handles& box, const char* titleUtf8) {
  Display* display = box.display;
  const Window window = box.window;
  if (!box) return;
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  SetX11Title(box, titleUtf8);
}

OwnerPicture::~OwnerPicture() {
  if (image_) XDestroyImage(image_);
  if (gc_) XFreeGC(display_, gc_);
}

void OwnerPicture::Take(const X11Handles& owner) {
  Display* display = owner.display;
  const Window window = owner.window;
  if (image_ || !owner) return;
  XWindowAttributes a, root;
  int rootX = 0, rootY = 0;
  Window child = 0;
  if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable ||
      !XGetWindowAttributes(display, a.root, &root) ||
      !XTranslateCoordinates(display, window, a.root, 0, 0, &rootX, &rootY, &child))
    return;
  // X reads only what lies on the screen.
  const int left = std::max(0, -rootX), top = std::max(0, -rootY);
  const int right = std::min(a.width, root.width - rootX), bottom = std::min(a.height, root.height - rootY);
  if (right <= left || bottom <= top) return;
  XImage* image = nullptr;
  X11RequestsFailed(display, [&] {
    image = XGetImage(display, window, left, top, static_cast<unsigned>(right - left),
                      static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  });
  if (!image) return;
  display_ = display;
  window_ = window;
  image_ = image;
  x_ = left, y_ = top;
  gc_ = XCreateGC(display, window, 0, nullptr);
}

void OwnerPicture::ShowAgain() {
  if (!image_ || !gc_) return;
  // The owner may have been destroyed meanwhile by another program.
  X11RequestsFailed(display_, [&] {
    XPutImage(display_, window_, gc_, image_, 0, 0, x_, y_, static_cast<unsigned>(image_->width),
              static_cast<unsigned>(image_->height));
  });
}

FocusBefore FocusBeforeBox(const X11Handles& box) {
  FocusBefore before;
  Display* display = box.display;
  if (!box) return before;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  before.known = true;
  before.pointerRoot = focus == PointerRoot;
  before.window = focus;
  return before;
}

void TakeFocus(SDL_Window* box, const X11Handles& boxX11, int timeoutMs) {
  if (!boxX11) {
    SDL_SetWindowInputFocus(box);
    return;
  }
  Display* display = boxX11.display;
  const Window window = boxX11.window;
  // Each look is a round trip, which leaves the events in Xlib's queue for SDL.
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  while (!Viewable(display, window) && SDL_GetTicks64() < deadline) SDL_Delay(1);
  if (Viewable(display, window)) FocusOn(display, window);
}

std::vector<SDL_Keycode> KeysHeld(const X11Handles& box, const std::vector<SDL_Keycode>& keys) {
  std::vector<SDL_Keycode> held;
  Display* display = box.display;
  if (!box) {
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    for (SDL_Keycode k : keys)
      if (state[SDL_GetScancodeFromKey(k)]) held.push_back(k);
    return held;
  }
  char down[32];
  XQueryKeymap(display, down);
  for (SDL_Keycode k : keys) {
    const KeySym sym = KeySymOf(k);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code != 0 && (down[code / 8] & (1 << (code % 8)))) held.push_back(k);
  }
  return held;
}

void WaitForDisplay(const X11Handles& box, int ms) {
  Display* display = box.display;
  if (!box) {
    SDL_Delay(static_cast<Uint32>(std::min(ms, 10)));
    return;
  }
  // SDL has read everything Xlib had; what comes next arrives on the socket.
  if (XPending(display) > 0) return;
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  poll(&p, 1, ms);
}

bool GiveFocusBack(const X11Handles& box, SDL_Window* owner, const X11Handles& ownerX11,
                   const FocusBefore& before) {
  Display* display = box.display;
  const Window window = box.window;
  if (!before.known || !box) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const bool ownerShown = owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN) && ownerX11;
  Display* ownerDisplay = ownerShown ? ownerX11.display : nullptr;
  const Window ownerWindow = ownerShown ? ownerX11.window : 0;
  // Another program took the keyboard meanwhile: it keeps it. A manager
  // that has put it on a window of its own (spectrwm) has given it to
  // nobody.
  if (focus != window && (focus == ownerWindow || AnotherClientsWindow(display, focus, window, ownerWindow)))
    return false;
  if (ownerShown && before.window == ownerWindow) {
    if (Viewable(ownerDisplay, ownerWindow)) FocusOn(ownerDisplay, ownerWindow);
    return ManagerTakesActivation(display);
  }
  if (before.pointerRoot) {
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(display);
  }
  return false;
}

void ActivateOwner(const X11Handles& owner) {
  Display* display = owner.display;
  const Window window = owner.window;
  if (!owner) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 0;  // no source told, as before EWMH 1.3: spectrwm ignores those of applications (1)
  e.xclient.data.l[1] = CurrentTime;
  // The manager moves the focus off the gone box when it has seen it go,
  // which may be after it took the request: asked again, for a while, as
  // long as the focus is nobody's.
  const Uint64 deadline = SDL_GetTicks64() + kActivationWaitMs;
  do {
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XSync(display, False);
    SDL_Delay(20);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == window || AnotherClientsWindow(display, focus, 0, window)) return;
  } while (SDL_GetTicks64() < deadline);
}

}  // namespace platform
