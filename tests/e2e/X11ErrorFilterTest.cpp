// SPDX-License-Identifier: Zlib
// The X11 error filter on a real X server: the one error SDL's wake-up of a
// destroyed window causes, refused focus and stacking requests, and a
// question where a gone window is are dropped, and every other error still
// reaches the handler that was installed before.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "XServer.h"
#include "core/Backends.h"
#include "x11/X11Errors.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

// X protocol request codes (Xproto.h names them, but its BOOL clashes with
// the platform's).
constexpr int kMapWindow = 8;
constexpr int kConfigureWindow = 12;
constexpr int kQueryTree = 15;
constexpr int kSendEvent = 25;

std::vector<std::pair<int, int>> g_passedOn;  // request and error codes

int Record(Display*, XErrorEvent* e) {
  g_passedOn.emplace_back(e->request_code, e->error_code);
  return 0;
}

TEST(X11ErrorFilterTest, DropsOnlyTheWakeUpOfAGoneWindowRefusedFocusOrStackingAndWhereAGoneWindowIs) {
  XServer server;
  Display* d = XOpenDisplay(server.DisplayName().c_str());
  ASSERT_NE(d, nullptr);
  const XErrorHandler before = XSetErrorHandler(Record);
  platform::InstallX11ErrorFilter("x11-error-filter-test");

  const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(d, gone);
  // Never mapped, as a window whose frame a window manager has not shown
  // yet is not viewable; and a window that is no sibling of it.
  static Window unmapped, nested;
  unmapped = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  nested = XCreateSimpleWindow(d, unmapped, 0, 0, 5, 5, 0, 0, 0);
  XEvent wake{};
  wake.xclient.type = ClientMessage;
  wake.xclient.window = gone;
  wake.xclient.format = 8;
  const struct {
    const char* name;
    void (*request)(Display*, Window, XEvent&);
    std::vector<std::pair<int, int>> passedOn;
  } cases[] = {
      {"a message to the gone window",
       [](Display* dp, Window w, XEvent& e) { XSendEvent(dp, w, False, NoEventMask, &e); },
       {}},
      {"mapping the gone window",
       [](Display* dp, Window w, XEvent&) { XMapWindow(dp, w); },
       {{kMapWindow, BadWindow}}},
      {"the focus to a window not viewable",
       [](Display* dp, Window, XEvent&) { XSetInputFocus(dp, unmapped, RevertToNone, CurrentTime); },
       {}},
      {"the focus to the gone window",
       [](Display* dp, Window w, XEvent&) { XSetInputFocus(dp, w, RevertToNone, CurrentTime); },
       {}},
      {"stacking a window above one that is no sibling",
       [](Display* dp, Window, XEvent&) {
         XWindowChanges above{};
         above.sibling = nested;
         above.stack_mode = Above;
         XConfigureWindow(dp, unmapped, CWSibling | CWStackMode, &above);
       },
       {}},
      {"where the gone window is, as SDL asks of a frame a manager destroys as it exits",
       [](Display* dp, Window w, XEvent&) {
         int x = 0, y = 0;
         Window child = 0;
         XTranslateCoordinates(dp, w, DefaultRootWindow(dp), 0, 0, &x, &y, &child);
       },
       {}},
      {"the tree of the gone window",
       [](Display* dp, Window w, XEvent&) {
         Window root = 0, parent = 0, *children = nullptr;
         unsigned count = 0;
         if (XQueryTree(dp, w, &root, &parent, &children, &count) && children) XFree(children);
       },
       {{kQueryTree, BadWindow}}},
      {"resizing the gone window",
       [](Display* dp, Window w, XEvent&) { XResizeWindow(dp, w, 20, 20); },
       {{kConfigureWindow, BadWindow}}},
      {"a message with a bad event mask to the root",
       [](Display* dp, Window, XEvent& e) { XSendEvent(dp, DefaultRootWindow(dp), False, 0x80000000L, &e); },
       {{kSendEvent, BadValue}}},
  };
  for (const auto& c : cases) {
    g_passedOn.clear();
    c.request(d, gone, wake);
    XSync(d, False);
    EXPECT_EQ(g_passedOn, c.passedOn) << c.name;
  }

  XSetErrorHandler(before);
  XCloseDisplay(d);
}

// A wake-up that fails late is reported when SDL closes its connections,
// after SDL has put back the handler it found at its start: the filter must
// be that one.
TEST(X11ErrorFilterTest, StillDropsTheWakeUpErrorAfterSdlHasStopped) {
  XServer server;
  EXPECT_EXIT(
      {
        setenv("DISPLAY", server.DisplayName().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        std::string error;
        auto backend = platform::CreateBackend("sdl", "x11-error-filter-test", error);
        if (!backend) {
          fprintf(stderr, "no backend: %s\n", error.c_str());
          _exit(2);
        }
        backend.reset();  // SDL's video stops here
        Display* d = XOpenDisplay(server.DisplayName().c_str());
        if (!d) _exit(3);
        const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(d, gone);
        XEvent wake{};
        wake.xclient.type = ClientMessage;
        wake.xclient.window = gone;
        wake.xclient.format = 8;
        XSendEvent(d, gone, False, NoEventMask, &wake);
        XSync(d, False);  // Xlib's own handler would exit with 1 here
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sferon::test
