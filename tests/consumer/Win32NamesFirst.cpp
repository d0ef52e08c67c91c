// SPDX-License-Identifier: Zlib
// The Win32 names first, then X11's, GLX's and glib's headers, which
// declare a BOOL, a TRUE and a FALSE of their own.
#include <sferon/Messages.h>
#include <sferon/Win32.h>
#include <sferon/Win32Types.h>
// clang-format off: the order is the point
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <glib.h>
// clang-format on

sferon::win32::BOOL Swapped(HDC dc) { return SwapBuffers(dc) ? TRUE : FALSE; }
::BOOL X11Answer() { return True; }
