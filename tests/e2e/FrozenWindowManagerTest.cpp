// SPDX-License-Identifier: Zlib
// A window manager that is stopped (SIGSTOP) while the demo shows a window:
// the map request goes to the manager, which never answers. SDL waited for
// the map without a bound, and the program hung there for good, with
// SIGTERM unanswered. The window (or the box) now goes on unmapped, and
// SIGTERM ends the program with 0 as anywhere else.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "DemoSession.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

pid_t PidOf(Display* display, ::Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, w, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count == 1)
    pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
  if (data) XFree(data);
  return pid;
}

// A window of the demo's titled so (any, with no title given), among the
// root's children: a stopped manager frames nothing new, and the demo's
// new windows stay there, unmapped.
bool HasWindowTitled(DemoSession& s, const std::string& title) {
  Display* display = s.X().display();
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i)
    found = PidOf(display, children[i]) == s.Demo().Pid() &&
            (title.empty() || s.X().GetTitle(children[i]).value_or("") == title);
  if (children) XFree(children);
  return found;
}

bool Freeze(WindowManager& wm) { return wm.Stop(); }

// Made and titled: the program is past its start and showing the window,
// or about to.
bool AwaitShowing(DemoSession& s, const std::string& title) {
  if (!WaitUntil([&] { return HasWindowTitled(s, title); }, 30)) return false;
  // Time to get into the show's wait, not a condition of the test: a
  // signal before it must end the program just as well.
  std::this_thread::sleep_for(500ms);
  return true;
}

// Each returns false, with the test's failure said, when it could not get
// the demo there.
const struct {
  const char* name;
  std::function<bool(DemoSession&)> freeze;
} kCases[] = {
    {"stopped before the demo starts",
     [](DemoSession& s) {
       if (!Freeze(*s.Wm())) return false;
       s.Start(/*waitForWindow=*/false);
       return AwaitShowing(s, "");
     }},
    {"stopped before the about box is shown",
     [](DemoSession& s) {
       s.Start();
       if (::testing::Test::HasFatalFailure() || !Freeze(*s.Wm())) return false;
       return s.X().TapKey("F1") && AwaitShowing(s, "TSferon");
     }},
    {"stopped while the about box is open",
     [](DemoSession& s) {
       s.Start();
       if (::testing::Test::HasFatalFailure() || !s.X().TapKey("F1")) return false;
       return s.X().WaitForWindow([&](WindowId w) { return s.X().GetTitle(w).value_or("") == "TSferon"; },
                                  20) != 0 &&
              Freeze(*s.Wm());
     }},
};

TEST(FrozenWindowManagerTest, TermEndsTheProgramWithSuccessWhereverTheManagerStopped) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DemoSession::Options o;
    o.windowManager = true;
    DemoSession s(o);
    const bool there = c.freeze(s);
    EXPECT_TRUE(there) << "the demo did not get there\n" << s.Diagnostics();
    if (there) {
      const auto signalled = Clock::now();
      ASSERT_TRUE(s.Demo().Signal(SIGTERM));
      // Generous: half a second is the promise, and the sanitized build's
      // exit checks take time of their own (seconds, on a loaded machine);
      // the figure is printed.
      const ExitStatus status = s.WaitForExit(10);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - signalled).count();
      if (status.finished) std::printf("%s: exit %.0f ms after SIGTERM\n", c.name, ms);
      EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
    }
  }
}

}  // namespace
}  // namespace sferon::test
