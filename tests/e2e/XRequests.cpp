// SPDX-License-Identifier: Zlib
#include "XRequests.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace sferon::test {

SdlConnection::SdlConnection() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (!probe) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(probe, &info) && info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
  SDL_DestroyWindow(probe);
}

unsigned long SdlConnection::NextSequence() const { return XNextRequest(display_); }

void SetWorkArea(XClient& x, long left, long top, long width, long height) {
  Display* d = x.display();
  const long area[4] = {left, top, width, height};
  XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
  XSync(d, False);
}

}  // namespace sferon::test
