// SPDX-License-Identifier: Zlib
// Screen density on Win32. The process is per-monitor DPI aware (version 2
// where the system has it), so the system gives every window its monitor's
// pixels and scales nothing as a bitmap. The program keeps the units of a
// 96-DPI screen, as on Linux under Xft.dpi: a form's place and size, its
// client area and the mouse's positions are those units, and a window on a
// screen of d DPI has d/96 as many pixels; GL draws with every pixel.
#pragma once

#include "api/Win32.h"

namespace platform::windows {

constexpr int kUnitsDpi = USER_DEFAULT_SCREEN_DPI;  // 96

// Makes the process per-monitor DPI aware, unless its manifest or the
// program has already said what it is; the first window calls it. A
// program that wants the system to scale it as a bitmap says so in its
// manifest (<dpiAwareness>unaware</dpiAwareness>), or calls
// SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE) before its
// first form is made.
void BecomeDpiAware();

// The density a new window gets: the system's (the primary monitor's).
int SystemDpi();
// The density `window` is drawn at: the one WM_DPICHANGED last gave it, or
// what the system says; 96 where it cannot say.
int DpiOf(HWND window);
// WM_DPICHANGED's density is the window's from now on.
void NoteDpi(HWND window, int dpi);
void ForgetDpi(HWND window);

// Units to pixels and back, at `dpi`; lengths and places round to the
// nearest, a point is the unit it lies in (floor), as on Linux.
int ToPixels(int units, int dpi);
int ToUnits(int pixels, int dpi);
int PointToUnits(int pixels, int dpi);
// A mouse message's client position (signed 16-bit halves) in units.
LPARAM PositionToUnits(LPARAM position, int dpi);

// What a frame of `style` adds to a client area, in the pixels of `dpi`.
SIZE FrameInsets(DWORD style, DWORD exStyle, int dpi);

}  // namespace platform::windows
