// SPDX-License-Identifier: Zlib
// High-density screens. On X11 nothing scales a window for the program: the
// desktop says how many device pixels a logical unit is, and the program
// makes its windows that much larger. The form's geometry and the mouse
// positions the program sees stay in logical units; the windows, the GL
// surface and the message box are drawn with the device's pixels. On
// Wayland the compositor scales positions and sizes itself, and SDL gives
// the surface the output's pixels (SDL_WINDOW_ALLOW_HIGHDPI): there the
// scale between SDL's window and the program is 1.
#pragma once

#include "geometry/Scale.h"
#include "x11/X11Window.h"

namespace platform {

// The scale that the X resources (the RESOURCE_MANAGER text, or null) and
// GDK_SCALE (or null) ask for, as GTK and Qt read them: Xft.dpi over 96,
// else GDK_SCALE's whole number; 1 when neither says, or says nonsense.
double DesktopScaleFrom(const char* resources, const char* gdkScale);

// Device pixels per logical unit for the program's windows on the display
// of `window`: DesktopScaleFrom on X11 (the resources as Xlib read them on
// connecting), 1 for empty handles (other drivers).
double DesktopScaleOf(const X11Handles& window);

}  // namespace platform
