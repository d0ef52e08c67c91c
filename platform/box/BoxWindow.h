// SPDX-License-Identifier: Zlib
// A message box in a window of its own, drawn without GL, and the modal loop
// that waits for its answer.
//
// Implemented:
//  [X] transient for its owner, its frame centred on the owner's (or on the
//      screen) and kept inside the usable area, fixed size, titled with the
//      caption, a dialog to the window manager; on Wayland its owner's child
//  [X] drawn on any screen depth (BoxX11Image.h where SDL's surface cannot)
//  [X] keyboard focus taken when it opens and given back when it closes,
//      with or without a window manager
//  [X] Enter and Space press the focused button (the default at first),
//      Esc and the close button the cancel one; Tab, Shift+Tab, Left and
//      Right move the focus; a click presses a button on release inside it
//  [X] only keys pressed while it is open answer it: one held down since
//      before, its repeats and its release are not
//  [X] input for other windows, already queued or made while it is open, is
//      dropped; their other events go to the program at once where it is
//      served while the box is open (BoxServing: it redraws, its timers
//      fire), else they wait for the program's loop
//  [X] a quit request closes it at once, as Esc would, and is put back for
//      the program's loop
//  [X] on Wayland its window goes when it closes, its libdecor frame first
//      (which SDL 2.26 leaves behind), so that the compositor gives the
//      keyboard back; where the frame cannot be let go of, the window is
//      hidden and kept for the next box (the backend's state keeps it:
//      KeptBoxWindow)
//  [X] on X11, where the program is not served while it is open, the owner
//      shows what it last drew when uncovered (BoxX11.h: OwnerPicture)
//  [X] high-density screens: text, marks and layout at the screen's scale,
//      drawn with every device pixel (on Wayland through a renderer of the
//      window's own pixel size, as SDL's window surface has its logical size)
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "box/BoxStyle.h"
#include "x11/X11Window.h"

namespace platform {

struct BoxOutcome {
  int answer = 0;       // 0: nothing was shown, see `failure`
  bool quit = false;    // a quit request came while it was open
  std::string failure;  // why no box could be shown
};

// SDL 2.26 on Wayland leaves a destroyed window's decorations (libdecor's
// frame) in place, pointing at the window's freed data, and follows that
// pointer at the compositor's next word to the frame (a change of focus).
// Where the frame cannot be let go of first (ReleaseDrawnDecorations), a
// box's window is hidden instead and kept here for the next box.
struct KeptBoxWindow {
  SDL_Window* window = nullptr;  // null: none kept
  // Before SDL's video stops.
  void Destroy();
};

// What the rest of the program gets while the box is open: the events of
// other windows that are not input, as they come, and `serve` between the
// box's own events, which returns how long the box may wait before calling
// it again (milliseconds, -1: as long as it likes).
struct BoxServing {
  std::function<void(const SDL_Event&)> others;
  std::function<int()> serve;
};

// The window a box is for, with its X handles where it has them (the
// backend's, kept since it attached the window).
struct BoxOwner {
  SDL_Window* window = nullptr;  // null: none
  X11Handles x11;
};

// `owner` may be none. `scale` is the screen's device pixels per logical
// one. Without `serving` nothing else goes on until the box is closed.
// Returns when the box is closed; its window may be taken from `kept` and
// left there.
BoxOutcome RunMessageBox(const BoxOwner& owner, const std::string& textUtf8, const std::string& titleUtf8,
                         const BoxStyle& style, KeptBoxWindow& kept, double scale = 1,
                         const BoxServing* serving = nullptr);

}  // namespace platform
