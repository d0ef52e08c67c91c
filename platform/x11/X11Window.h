// SPDX-License-Identifier: Zlib
// What the program's windows need of X11 beyond SDL: titles in any
// language whatever the C library's locale, placement left to the window
// manager, and the size of the manager's frame before a window is first
// shown. Every call takes the window's X handles, looked up once (the
// backend keeps them with each window it has attached), and does nothing,
// answering false, for empty ones (a window on another driver).
#pragma once

#include <SDL.h>

#include <string>

#include "geometry/Shapes.h"

struct _XDisplay;  // Xlib's Display; its header's macros clash with much

namespace platform {

// The X connection of a window and its X window.
struct X11Handles {
  _XDisplay* display = nullptr;
  unsigned long window = 0;
  explicit operator bool() const { return display != nullptr && window != 0; }
};

// SDL's X connection and X window behind `window`, asked of SDL
// (SDL_GetWindowWMInfo): once, where a window is made or attached, never on
// each call. Only on X11 (X11's row of WindowSystem.h, the GLX binding):
// asked of another driver, SDL would leave an error message behind.
X11Handles LookUpX11Handles(SDL_Window* window);

// Sets the title as _NET_WM_NAME, which title bars show, and as WM_NAME
// for tools and managers that read only that one: Latin-1 where that holds
// every character, else compound text. SDL sets neither when the C
// library's locale cannot hold every character (the C locale, for one).
// False on other drivers.
bool SetX11Title(const X11Handles& window, const char* titleUtf8);

// With `wmPlaces`, the window has no position of its own (SDL always gives
// one), so a window manager places it where its rules say; without, the
// manager keeps it where it is.
void SetX11Placement(const X11Handles& window, bool wmPlaces);

// Asks the window manager which frame it will put around the window, which
// is not mapped yet. False with no window manager, or one that does not
// answer such questions. The answer takes a round trip through the manager
// (a millisecond or two for openbox), so it is asked early and collected
// when the window is about to be shown.
bool RequestX11FrameExtents(const X11Handles& window);
// Waits up to `timeoutMs` for the answer to that question; false if none
// came in time.
bool AwaitX11FrameExtents(const X11Handles& window, int timeoutMs, FrameExtents& extents);

// The edges of the frame a window manager put around a mapped window: as
// it says (_NET_FRAME_EXTENTS), or else as measured from the window it
// reparented it into, the root's child that holds it (twm says nothing), or
// from the X border it gave the window without reparenting it (dwm). False
// when nobody framed it, or the frame does not hold the window yet.
bool MeasureX11Frame(const X11Handles& window, FrameExtents& edges);

// The edges of the frame around a window as SDL last read them from the
// window manager (_NET_FRAME_EXTENTS, on each change). False while SDL has
// read none, or only empty ones: no manager, or not yet.
bool FrameEdgesReadBySdl(SDL_Window* window, FrameExtents& edges);

// Resizes a window that is not mapped yet and waits up to `timeoutMs` until
// it has that size (a window manager may see the request first). Unlike
// SDL's resize, it waits only as long as the change takes.
bool ResizeUnmappedX11Window(const X11Handles& window, int width, int height, int timeoutMs);

// Before SDL_ShowWindow, which on X11 maps the window and then waits for
// the server to say it is mapped, with no bound: a window manager that is
// stopped, or takes the request and never maps, would hang the program
// there, deaf to signals. This maps the window and waits up to `timeoutMs`
// (less once a quit request is queued); if it is still not mapped then,
// SDL is handed the notice it waits for, and the window goes on as it is
// (the manager maps it when it can). False on other drivers.
bool MapX11WindowWithin(const X11Handles& window, int timeoutMs);

}  // namespace platform
