// SPDX-License-Identifier: Zlib
// A user's view that also speaks X11, GLX and glib: their headers first, as
// clang-format sorts <GL/...>, <X11/...> and <glib.h> ahead of <sferon/...>.
// Xlib's Screen type, Xmd's BOOL and glib's TRUE and FALSE stand beside the
// class library's Screen and the Win32 names, each reachable by its
// qualified name.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <glib.h>
#include <sferon/Program.h>
#include <sferon/Sferon.h>

#include <type_traits>

static_assert(!std::is_same_v<::BOOL, sferon::win32::BOOL>, "X11's BOOL is a byte, Win32's an int");
static_assert(TRUE == 1 && FALSE == 0, "glib's TRUE and FALSE are Win32's");

int ScreensOfBoth(Display* display) {
  ::Screen* x11 = DefaultScreenOfDisplay(display);
  TScreen* vcl = sferon::vcl::Screen;
  return WidthOfScreen(x11) + (vcl ? vcl->Width : 0);
}
