#include "SdlBoxX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

bool X11Of(SDL_Window* w, Display*& display, Window& window) {
  if (!w) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  window = info.info.x11.window;
  return true;
}

}  // namespace

void MarkAsDialog(SDL_Window* box, const char* titleUtf8) {
  Display* display = nullptr;
  Window window = 0;
  if (!X11Of(box, display, window)) return;
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(titleUtf8),
                  static_cast<int>(std::strlen(titleUtf8)));
  // The older name, for tools that read only that one: Latin-1 where it
  // suffices, else compound text.
  XTextProperty name{};
  char* list[] = {const_cast<char*>(titleUtf8)};
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) >= Success && name.value) {
    XSetWMName(display, window, &name);
    XFree(name.value);
  }
}

FocusBefore FocusBeforeBox(SDL_Window* box) {
  FocusBefore before;
  Display* display = nullptr;
  Window window = 0;
  if (!X11Of(box, display, window)) return before;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  before.known = true;
  before.pointerRoot = focus == PointerRoot;
  before.window = focus;
  return before;
}

void WaitForDisplay(SDL_Window* box, int ms) {
  Display* display = nullptr;
  Window window = 0;
  if (!X11Of(box, display, window)) {
    SDL_Delay(static_cast<Uint32>(std::min(ms, 10)));
    return;
  }
  // SDL has read everything Xlib had; what comes next arrives on the socket.
  if (XPending(display) > 0) return;
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  poll(&p, 1, ms);
}

void GiveFocusBack(SDL_Window* box, SDL_Window* owner, const FocusBefore& before) {
  Display* display = nullptr;
  Window window = 0;
  if (!before.known || !X11Of(box, display, window)) return;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus != window) return;  // someone else moved it meanwhile
  Display* ownerDisplay = nullptr;
  Window ownerWindow = 0;
  const bool ownerShown =
      owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN) && X11Of(owner, ownerDisplay, ownerWindow);
  if (ownerShown && before.window == ownerWindow) {
    SDL_SetWindowInputFocus(owner);  // only if it is mapped
  } else if (before.pointerRoot) {
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(display);
  }
}

}  // namespace platform
