// SPDX-License-Identifier: Zlib
// The desktops the demo is meant for, one list for every test that runs it
// on more than one: no window manager, the stacking managers openbox,
// fluxbox, xfwm4, icewm, twm, awesome (its default configuration floats
// every window), kwin_x11, fvwm3 and ctwm, the tiling managers i3,
// herbstluftwm, dwm and spectrwm, matchbox (one window at a time, the whole
// screen), the Wayland compositors weston, sway, mutter and kwin_wayland
// nested in an X server of their own, and the Windows build under Wine
// (WindowManager.h and WaylandCompositor.h say how each is set up).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sferon::test {

// How a desktop treats a window's place and size.
enum class Layout {
  kNone,        // no manager: the window is where and as large as it asks
  kStacking,    // a frame around the window, placed where it asks
  kTiling,      // the manager decides place and size
  kClientSide,  // Wayland: no client chooses its place, and it draws its own decorations
  kOwnFrame,    // Wine: the program's window is its whole frame, drawn by Wine
};

// Who runs the program: the Linux build as an X11 or a Wayland client, or
// the Windows build under Wine.
enum class Platform { kX11, kWayland, kWine };

struct Desktop {
  const char* name;  // in the test's name, and the manager's or compositor's
  Layout layout;
  Platform platform;
  bool canMinimize;  // the window can be iconified (no tiling manager can)
  // The waits for what the program does are this many times those of a
  // Linux desktop: Wine hands a window the keyboard, and ends a program's
  // processes, seconds later.
  int slowness = 1;
};

const std::vector<Desktop>& Desktops();
// The X11 desktops of that list with those names, in that order, for a
// test that runs on a few of them; throws std::out_of_range for another.
std::vector<Desktop> DesktopsNamed(const std::vector<std::string>& names);
// One of Desktops(); throws std::out_of_range for another name.
const Desktop& DesktopNamed(const std::string& name);
// How GoogleTest prints one: its name.
void PrintTo(const Desktop& desktop, std::ostream* os);

}  // namespace sferon::test
