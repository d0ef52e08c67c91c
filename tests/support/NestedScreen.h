// SPDX-License-Identifier: Zlib
// A nested compositor's output window (weston's, or another's), seen from the X server it is nested in: its
// pixels, and input into it. weston takes the pointer's place from X only
// when the pointer enters its window and from then on adds up the moves
// (clamped to the output), so a pointer is placed by leaving the window and
// coming back.
#pragma once

#include "Image.h"
#include "WestonServer.h"
#include "XServer.h"

struct _XDisplay;

namespace sferon::test {

class NestedScreen {
 public:
  NestedScreen(const XServer& x, const WestonServer& weston);
  // Another compositor's output window, of that size in device pixels.
  NestedScreen(const XServer& x, unsigned long outputWindow, int width, int height, int scale = 1);
  ~NestedScreen();
  NestedScreen(const NestedScreen&) = delete;
  NestedScreen& operator=(const NestedScreen&) = delete;

  // The device pixels that show a box given in logical units.
  Image Capture(const WestonServer::Box& box);

  // weston keeps drawing its cursor where the pointer left its window; so
  // the pointer leaves through the output's far corner, where the cursor's
  // image falls outside the output.
  void PointerAway();
  // Leaves weston's window and enters it again at a logical point.
  void PointerTo(double x, double y);
  // A move inside the window, which weston sees as the difference.
  void MoveTo(double x, double y);
  void Button(int button, bool down);
  // A press and release at a logical point, the pointer then taken away.
  void ClickAt(double x, double y);
  void TapKey(unsigned long keysym);
  // Down for that long, then up: the compositor's client repeats it.
  void HoldKey(unsigned long keysym, double seconds);
  // weston's window switcher: Super held, Tab, Super let go. It shows the
  // windows in turn, minimized ones too, and activates (and so restores)
  // the one it stops at.
  void SwitchWindow();

 private:
  int PixelX(double x) const;
  int PixelY(double y) const;
  void Motion(int rootX, int rootY);
  void Key(unsigned long keysym, bool down);

  _XDisplay* dpy_ = nullptr;
  unsigned long window_ = 0;
  int scale_ = 1;
  int outputWidth_ = 0, outputHeight_ = 0;  // device pixels
  int originX_ = 0, originY_ = 0;
  int awayX_ = 0, awayY_ = 0;
};

// libdecor's title bar (its cairo plugin, which weston's clients get): 24
// units high, with three buttons of 32 units at its right end, minimize,
// maximize and close. The middle of the minimize button, in the logical
// units of the bar's box.
void MinimizeButtonOf(const WestonServer::Box& titleBar, double& x, double& y);
// And of its close button.
void CloseButtonOf(const WestonServer::Box& titleBar, double& x, double& y);

// The title bar libdecor draws above a window of `pid`: a subsurface right
// above the client area, as wide as it.
std::optional<WestonServer::View> TitleBarOf(WestonServer& weston, pid_t pid,
                                             const WestonServer::Box& client);

}  // namespace sferon::test
