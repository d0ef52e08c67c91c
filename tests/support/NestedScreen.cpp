// SPDX-License-Identifier: Zlib
#include "NestedScreen.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace sferon::test {
namespace {

uint8_t Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
}

}  // namespace

NestedScreen::NestedScreen(const XServer& x, const WestonServer& weston)
    : NestedScreen(x, weston.OutputWindow(), weston.GetOptions().width * weston.GetOptions().scale,
                   weston.GetOptions().height * weston.GetOptions().scale, weston.GetOptions().scale) {}

NestedScreen::NestedScreen(const XServer& x, unsigned long outputWindow, int width, int height, int scale)
    : window_(outputWindow), scale_(scale), outputWidth_(width), outputHeight_(height) {
  dpy_ = XOpenDisplay(x.DisplayName().c_str());
  if (!dpy_) throw std::runtime_error("cannot connect to " + x.DisplayName());
  Window child;
  if (!XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), 0, 0, &originX_, &originY_, &child))
    throw std::runtime_error("the compositor's output window is not on this X server");
  // The X server is larger than the window: its far corner is outside.
  awayX_ = DisplayWidth(dpy_, DefaultScreen(dpy_)) - 1;
  awayY_ = DisplayHeight(dpy_, DefaultScreen(dpy_)) - 1;
  // The keyboard stays with weston wherever the pointer goes. With the X
  // focus following the pointer, weston's keyboard focus went and came
  // back with the pointer, and a key typed after that was now and then
  // lost (2 runs in 8).
  XSetInputFocus(dpy_, window_, RevertToParent, CurrentTime);
  XSync(dpy_, False);
}

NestedScreen::~NestedScreen() { XCloseDisplay(dpy_); }

Image NestedScreen::Capture(const WestonServer::Box& box) {
  const int x = PixelX(box.x), y = PixelY(box.y);
  const int w = static_cast<int>(std::lround(box.width * scale_));
  const int h = static_cast<int>(std::lround(box.height * scale_));
  Image image(w, h);
  XImage* xi = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, w, h, AllPlanes, ZPixmap);
  if (!xi) return Image();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const unsigned long p = XGetPixel(xi, col, row);
      image.setPixel(col, row,
                     {Channel(p, xi->red_mask), Channel(p, xi->green_mask), Channel(p, xi->blue_mask)});
    }
  XDestroyImage(xi);
  return image;
}

void NestedScreen::PointerAway() {
  Motion(awayX_, awayY_);
  Motion(originX_ + outputWidth_ - 1, originY_ + outputHeight_ - 1);
  Motion(awayX_, awayY_);
}

void NestedScreen::PointerTo(double x, double y) {
  Motion(awayX_, awayY_);
  Motion(PixelX(x), PixelY(y));
}

void NestedScreen::MoveTo(double x, double y) { Motion(PixelX(x), PixelY(y)); }

void NestedScreen::Button(int button, bool down) {
  XTestFakeButtonEvent(dpy_, button, down, CurrentTime);
  XSync(dpy_, False);
}

void NestedScreen::ClickAt(double x, double y) {
  PointerTo(x, y);
  Button(1, true);
  Button(1, false);
  PointerAway();
}

void NestedScreen::TapKey(unsigned long keysym) {
  Key(keysym, true);
  Key(keysym, false);
}

void NestedScreen::HoldKey(unsigned long keysym, double seconds) {
  Key(keysym, true);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  Key(keysym, false);
}

void NestedScreen::SwitchWindow() {
  Key(XK_Super_L, true);
  Key(XK_Tab, true);
  Key(XK_Tab, false);
  Key(XK_Super_L, false);
}

int NestedScreen::PixelX(double x) const { return originX_ + static_cast<int>(std::lround(x * scale_)); }
int NestedScreen::PixelY(double y) const { return originY_ + static_cast<int>(std::lround(y * scale_)); }

void NestedScreen::Motion(int rootX, int rootY) {
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rootX, rootY, CurrentTime);
  XSync(dpy_, False);
}

void NestedScreen::Key(unsigned long keysym, bool down) {
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), down, CurrentTime);
  XSync(dpy_, False);
}

void MinimizeButtonOf(const WestonServer::Box& titleBar, double& x, double& y) {
  constexpr double kButton = 32;
  x = titleBar.x + titleBar.width - 2.5 * kButton;
  y = titleBar.y + titleBar.height / 2;
}

void CloseButtonOf(const WestonServer::Box& titleBar, double& x, double& y) {
  constexpr double kButton = 32;
  x = titleBar.x + titleBar.width - 0.5 * kButton;
  y = titleBar.y + titleBar.height / 2;
}

std::optional<WestonServer::View> TitleBarOf(WestonServer& weston, pid_t pid,
                                             const WestonServer::Box& client) {
  for (const auto& v : weston.Views())
    if (v.role == "wl_subsurface" && v.pid == pid && v.box.x == client.x && v.box.width == client.width &&
        v.box.y + v.box.height == client.y && v.box.height >= 10)
      return v;
  return std::nullopt;
}

}  // namespace sferon::test
