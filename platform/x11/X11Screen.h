// SPDX-License-Identifier: Zlib
// An X server with several screens (`DISPLAY=:0.1`). SDL 2.26 lists one
// display for each RandR output of every screen, screen 0's first, and
// makes a window on the screen of the first display whose area holds the
// window's middle; every screen's area starts at 0, 0, so screen 0 takes
// every window, whichever screen DISPLAY names. Without RandR it lists one
// display, the whole of the screen DISPLAY names, and windows go there.
#pragma once

namespace platform {

// The screen number a DISPLAY value names (":0.1", "host:10.2"), as Xlib
// reads it: what follows the dot after the last colon's display number; 0
// when there is none, or for a value that names none.
int ScreenNamedIn(const char* display);

// Before SDL's video starts: windows go on the screen DISPLAY names. When
// that is not the first one, SDL is told not to use RandR (unless the user
// has told it otherwise through SDL_VIDEO_X11_XRANDR), so the screen is one
// display: its monitors are not told apart, as Xlib alone does not.
void KeepWindowsOnTheNamedScreen();

}  // namespace platform
