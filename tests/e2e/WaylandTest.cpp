// SPDX-License-Identifier: Zlib
// The real sferon-demo as a Wayland client of weston nested in the test's
// own Xvfb (support/WaylandSession.h): what only weston's scene graph and
// scale show. What every desktop is checked for: DesktopMatrixTest.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "BoxPicture.h"
#include "ChildProcess.h"
#include "ClientProtocolLog.h"
#include "DemoSession.h"
#include "NestedScreen.h"
#include "PngWriter.h"
#include "WaylandSession.h"
#include "WestonServer.h"
#include "XClient.h"  // Image and its pixel counts
#include "XServer.h"

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <GL/glu.h>
#include <X11/keysym.h>

namespace sferon::test {
namespace {

using Box = WestonServer::Box;

// The about box's toplevel (titled "TSferon"), once it has a size.
bool IsAboutBox(const WestonServer::View& v) { return v.title == "TSferon" && v.box.width > 0; }

// No about box of the program's is shown any more.
bool AboutBoxGone(WaylandSession& s) {
  for (const auto& v : s.Weston().Views())
    if (v.pid == s.Program().Pid() && IsAboutBox(v)) return false;
  return true;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// weston at that scale, the demo as its client.
WaylandSession::Options AtScale(int scale) {
  WaylandSession::Options o;
  o.scale = scale;
  return o;
}

TEST(WaylandTest, ShowsTheSceneInADecoratedWindowTitledWithTheCaption) {
  WaylandSession s(AtScale(1));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  // Width and Height of the form resource are the outer frame, as on X11:
  // the title bar libdecor draws above the client area is in them.
  const auto bar = TitleBarOf(s.Weston(), s.Program().Pid(), s.ClientBox());
  ASSERT_TRUE(bar) << "no title bar (libdecor-0-plugin-1-cairo missing?)\n" << s.Diagnostics();
  EXPECT_EQ(s.ClientBox().width, 870);
  EXPECT_EQ(s.ClientBox().height + bar->box.height, 500) << "a title bar " << bar->box.height << " high";

  const auto views = s.Weston().Views();
  std::string title;
  for (const auto& v : views)
    if (v.role == "xdg_toplevel" && v.pid == s.Program().Pid()) title = v.title;
  EXPECT_TRUE(StartsWith(title, "Sferon, OpenGL ")) << title;
}

TEST(WaylandTest, StartsOnWaylandWithoutBeingAskedWhenThereIsNoXDisplay) {
  WaylandSession::Options o;
  o.askForWayland = false;
  WaylandSession s(o);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
}

TEST(WaylandTest, EscAndTerminateEndItWithSuccess) {
  const struct {
    const char* name;
    std::function<void(WaylandSession&)> end;
  } cases[] = {
      // Keys go to the window weston has activated, the one it just mapped,
      // wherever the pointer is.
      {"Esc", [](WaylandSession& s) { s.Screen().TapKey(XK_Escape); }},
      {"SIGTERM", [](WaylandSession& s) { s.Program().Signal(SIGTERM); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaylandSession s(AtScale(1));
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    c.end(s);
    const ExitStatus status = s.Program().WaitForExit(10);
    EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
  }
}

// On a scaled output too a drag is measured in window units, 5 to a degree
// (at scale 1 on every desktop: DesktopMatrixTest.cpp).
TEST(WaylandTest, LeftDragTurnsTheSceneADegreePerFiveWindowUnits) {
  for (int scale : {2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    WaylandSession s(AtScale(scale));
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    const Box& c = s.ClientBox();
    const double x = c.x + c.width / 2 - 100, y = c.y + c.height / 2;
    s.Screen().PointerTo(x, y);
    s.Screen().Button(1, true);  // stops the spin

    s.Screen().MoveTo(x + 50, y);
    const std::string first = s.WaitForTitle([](const std::string& t) { return !std::isnan(PhiIn(t)); });
    ASSERT_FALSE(std::isnan(PhiIn(first))) << "no camera caption after a drag: " << first << "\n"
                                           << s.Diagnostics();
    const Image before = s.Shot();

    s.Screen().MoveTo(x + 100, y);
    const double expected = std::fmod(PhiIn(first) + 10, 360);
    const std::string second = s.WaitForTitle([&](const std::string& t) { return PhiIn(t) == expected; });
    EXPECT_EQ(PhiIn(second), expected) << first << " -> " << second;
    EXPECT_TRUE(WaitUntil([&] { return CountDifferingPixels(before, s.Shot(), 8) > 1000; }, 10))
        << "the picture did not turn";
    s.Screen().Button(1, false);
  }
}

// The frames a surface presented: each is a buffer attached to it.
size_t FramesIn(const std::string& protocolLog, int surfaceId) {
  const std::string attach = " rq wl_surface@" + std::to_string(surfaceId) + ".attach(";
  size_t n = 0;
  for (size_t at = protocolLog.find(attach); at != std::string::npos; at = protocolLog.find(attach, at + 1))
    ++n;
  return n;
}

// Minimized with libdecor's button, the window is shown by nobody, which
// Wayland does not tell: the demo must see it in the frame callbacks weston
// stops answering, and present nothing while its spin goes on. Restored by
// weston's window switcher, it draws, and turns, again.
TEST(WaylandTest, MinimizedItPresentsNothingAndRestoredItDrawsAgain) {
  WaylandSession s(AtScale(1));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  const pid_t pid = s.Program().Pid();
  const auto window = s.Weston().WaitForToplevel(
      pid, [](const WestonServer::View&) { return true; }, 10);
  ASSERT_TRUE(window && window->surfaceId > 0) << s.Diagnostics();
  const size_t whileShown = FramesIn(s.Weston().ProtocolLog(1.0), window->surfaceId);
  EXPECT_GT(whileShown, 30u) << "frames presented in a second while shown (the spin draws 100)";

  const auto bar = TitleBarOf(s.Weston(), pid, s.ClientBox());
  ASSERT_TRUE(bar) << s.Diagnostics();
  double x = 0, y = 0;
  MinimizeButtonOf(bar->box, x, y);
  s.Screen().ClickAt(x, y);
  const auto gone = [&] {
    for (const auto& v : s.Weston().Views())
      if (v.pid == pid && v.role == "xdg_toplevel") return false;
    return true;
  };
  ASSERT_TRUE(WaitUntil(gone, 10)) << "not minimized\n" << s.Diagnostics();
  // The frame presented last waits for its answer for a fifth of a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const size_t whileMinimized = FramesIn(s.Weston().ProtocolLog(1.0), window->surfaceId);
  EXPECT_EQ(whileMinimized, 0u) << "frames presented in a second while minimized";
  ASSERT_TRUE(s.Program().IsRunning()) << s.Diagnostics();

  s.Screen().SwitchWindow();
  ASSERT_TRUE(s.Weston().WaitForToplevel(
      pid, [](const WestonServer::View& v) { return v.box.width > 0; }, 10))
      << "not restored\n"
      << s.Diagnostics();
  Image first;
  ASSERT_TRUE(WaitUntil(
      [&] {
        first = s.Shot();
        return LooksLikeTheScene(first);
      },
      10))
      << "the scene is not shown again";
  // A window still taken for hidden would keep the picture it last had.
  EXPECT_TRUE(WaitUntil([&] { return CountDifferingPixels(first, s.Shot(), 8) > 1000; }, 10))
      << "restored, it does not draw its spin again\n"
      << s.Diagnostics();
  if (HasFailure()) WritePng("wayland-restored.png", s.Shot());

  s.Program().Signal(SIGTERM);
  EXPECT_TRUE(s.Program().WaitForExit(10).ExitedWith(0)) << s.Diagnostics();
}

TEST(WaylandTest, DrawsWithEveryPixelOfAScaledOutput) {
  WaylandSession s(AtScale(2));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  // The window keeps its size in window units (the frame 870 by 500, the
  // title bar libdecor draws in it); weston gives it twice the pixels.
  const auto bar = TitleBarOf(s.Weston(), s.Program().Pid(), s.ClientBox());
  ASSERT_TRUE(bar) << s.Diagnostics();
  EXPECT_EQ(s.ClientBox().width, 870);
  EXPECT_EQ(s.ClientBox().height + bar->box.height, 500);
  const Image shot = s.Shot();
  ASSERT_EQ(shot.width, 1740);
  ASSERT_EQ(shot.height, 2 * s.ClientBox().height);
  // Drawn with the surface's own pixels, not drawn at half the size and
  // filtered up (which leaves some 18,000 blends along the edges).
  EXPECT_LT(BlendedPixels(shot), 200u);
  // The viewport is the whole surface: the scene reaches into every quarter
  // around the centre, whatever its angles (with the client size as the
  // viewport it fills only the bottom left one).
  for (int q = 0; q < 4; ++q) EXPECT_GT(SceneInQuarter(shot, q), 100u) << "quarter " << q;
  if (HasFailure()) WritePng("wayland-scale2.png", shot);
}

// The size sway last configured the toplevel of `surface` to, in window
// units, and the buffer that surface was given last, from the client's log.
struct SizesSeen {
  int configuredWidth = 0, configuredHeight = 0;
  int bufferWidth = 0, bufferHeight = 0;
};
SizesSeen LastSizes(const std::string& log) {
  SizesSeen seen;
  for (const ClientToplevel& t : ToplevelsIn(log)) {
    if (t.destroyed || !t.buffer || t.title.rfind("Sferon", 0) != 0) continue;
    const std::string configure = "xdg_toplevel@" + std::to_string(t.toplevel) + ".configure(";
    for (size_t at = log.find(configure); at != std::string::npos; at = log.find(configure, at + 1)) {
      int w = 0, h = 0;
      if (std::sscanf(log.c_str() + at + configure.size(), "%d, %d", &w, &h) == 2 && w > 0)
        seen.configuredWidth = w, seen.configuredHeight = h;
    }
    seen.bufferWidth = t.buffer->width;
    seen.bufferHeight = t.buffer->height;
  }
  return seen;
}

// An output's scale changed while the program runs is followed: after
// `swaymsg output * scale 2` the window is drawn with twice the pixels a
// side, as it is when started at that scale, not enlarged from its old ones.
TEST(WaylandTest, AnOutputScaledWhileItRunsIsDrawnWithEveryPixel) {
  WaylandSession::Options o;
  o.compositor = "sway";
  WaylandSession s(o);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  const SizesSeen before = LastSizes(s.ProgramLog());
  ASSERT_EQ(before.bufferWidth, before.configuredWidth) << s.Diagnostics();
  ASSERT_TRUE(s.Compositor().SwayCommand("output * scale 2")) << s.Diagnostics();
  SizesSeen after;
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = LastSizes(s.ProgramLog());
        return after.configuredWidth > 0 && after.bufferWidth == 2 * after.configuredWidth &&
               after.bufferHeight == 2 * after.configuredHeight;
      },
      10))
      << "a buffer of " << after.bufferWidth << "x" << after.bufferHeight << " for a window of "
      << after.configuredWidth << "x" << after.configuredHeight << "\n"
      << s.Diagnostics();
  // And it goes on: Esc still ends it.
  s.TypeUntil(
      "Escape", [&] { return !s.Program().IsRunning(); }, 10);
  EXPECT_TRUE(s.Program().CurrentStatus().ExitedWith(0)) << s.Diagnostics();
}

// On a scaled output the box is drawn with the output's pixels: the picture
// our box draws at scale 2, to the pixel. Drawn at 1 and scaled up by the
// compositor, its text has half-tone columns and rows along every stroke.
TEST(WaylandTest, OnAScaledOutputTheAboutBoxIsDrawnWithEveryPixel) {
  WaylandSession s(AtScale(2));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  const std::string title =
      s.WaitForTitle([](const std::string& t) { return StartsWith(t, "Sferon, OpenGL "); });
  const std::string glVersion = title.substr(std::string("Sferon, OpenGL ").size());
  const std::string text =
      std::string("Sferon 1.1\nKomponent widoku OpenGL z projektu Sferon\n\nOpenGL, wersja ") + glVersion +
      "\nGLU, wersja " + reinterpret_cast<const char*>(gluGetString(GLU_VERSION));
  const auto expected = PictureOfBox(text, MB_OK | MB_ICONINFORMATION, 2 * WaylandSession::kWestonWidth,
                                     2 * WaylandSession::kWestonHeight, 2);
  ASSERT_TRUE(expected);

  // A second box, drawn while the program draws its window behind it, is
  // drawn so too.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("box " + std::to_string(round));
    if (round > 1) {
      ASSERT_TRUE(WaitUntil([&] { return AboutBoxGone(s); }, 10)) << "the box did not close\n"
                                                                  << s.Diagnostics();
      // The keyboard to the window again (weston gives it back only later).
      s.Screen().ClickAt(s.ClientBox().x + 20, s.ClientBox().y + 20);
    }
    s.Screen().TapKey(XK_F1);
    const auto box = s.Weston().WaitForToplevel(s.Program().Pid(), IsAboutBox, 20);
    ASSERT_TRUE(box) << "no about box\n" << s.Diagnostics();
    Image shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
          shot = s.Screen().Capture(box->box);
          return shot.width == expected->width && shot.height == expected->height &&
                 CountDifferingPixels(shot, *expected, 8) == 0;
        },
        10))
        << "the box is " << shot.width << "x" << shot.height << ", drawn at scale 2 " << expected->width
        << "x" << expected->height << "; " << CountDifferingPixels(shot, *expected, 8) << " pixels differ";
    if (HasFailure()) {
      WritePng("wayland-about-scale2.png", shot);
      WritePng("wayland-about-scale2-expected.png", *expected);
    }
    s.Screen().TapKey(XK_Escape);
  }
  s.Program().Signal(SIGTERM);
  EXPECT_TRUE(s.Program().WaitForExit(10).ExitedWith(0)) << s.Diagnostics();
}

// The message box is our own on Wayland too: a window of the program's,
// drawn without GL and with our font, so no outside program is needed. It
// comes again for a second and a third F1, drawn each time while the
// program draws its window behind it, and the program goes on after each.
TEST(WaylandTest, F1ShowsTheAboutBoxWhichClosesWithEscEachTime) {
  WaylandSession s(AtScale(1));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  // weston gives the keyboard back to the window a little after a box has
  // gone; a click in it gives it at once.
  const auto clickTheWindow = [&] {
    const Box& c = s.ClientBox();
    s.Screen().PointerTo(c.x + 20, c.y + 20);
    s.Screen().Button(1, true);
    s.Screen().Button(1, false);
  };
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("box " + std::to_string(round));
    if (round > 1) clickTheWindow();
    s.Screen().TapKey(XK_F1);
    const auto box = s.Weston().WaitForToplevel(s.Program().Pid(), IsAboutBox, 20);
    ASSERT_TRUE(box) << "no about box\n" << s.Diagnostics();
    if (round == 1) {
      // A child of the window, so kept above it when the window is clicked
      // and raised (a window of its own would go under it). weston 10
      // places a child where it places any window, so only its stacking
      // tells.
      const Box& w = s.ClientBox();
      const Box& b = box->box;
      const auto inBox = [&](double x, double y) {
        return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
      };
      double px = w.x + 10, py = w.y + 10;
      for (const auto& [x, y] :
           {std::pair{w.x + 10, w.y + 10}, std::pair{w.x + w.width - 10, w.y + 10},
            std::pair{w.x + 10, w.y + w.height - 10}, std::pair{w.x + w.width - 10, w.y + w.height - 10}})
        if (!inBox(x, y)) px = x, py = y;
      s.Screen().ClickAt(px, py);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const auto views = s.Weston().Views();
      int boxAt = -1, windowAt = -1, i = 0;
      for (const auto& v : views) {
        if (v.pid == s.Program().Pid() && v.role == "xdg_toplevel") (IsAboutBox(v) ? boxAt : windowAt) = i;
        ++i;
      }
      EXPECT_GE(boxAt, 0);
      EXPECT_LT(boxAt, windowAt) << "the box above its window\n" << s.Diagnostics();
      // As under Windows' modal loop, the window's timers go on while the
      // box is open, though the click on it above was not its: the scene
      // spins on behind the box.
      const Image before = s.Screen().Capture(w);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_GT(CountDifferingPixels(before, s.Screen().Capture(w), 8), 200u) << "the scene spins on";
      s.Screen().ClickAt(b.x + 10, b.y + 10);  // the keyboard to the box again, for the Esc below
    }
    Image shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
          shot = s.Screen().Capture(box->box);
          return CountPixelsNear(shot, {0, 99, 177}, 8) > 200;
        },
        10))
        << "the blue mark of information";
    EXPECT_GT(CountPixelsNear(shot, {26, 26, 26}, 90), 500u) << "its lines of text";
    EXPECT_GT(CountPixelsNear(shot, {255, 255, 255}, 0), shot.rgb.size() / 3 / 2) << "on a white ground";
    if (HasFailure()) WritePng("wayland-about.png", shot);

    // weston gives the keyboard to the window it just mapped: the box.
    s.Screen().TapKey(XK_Escape);
    EXPECT_TRUE(WaitUntil([&] { return AboutBoxGone(s); }, 10)) << "the box did not close\n"
                                                                << s.Diagnostics();
    ASSERT_TRUE(s.Program().IsRunning()) << "Esc at the box closes only the box\n" << s.Diagnostics();
  }
  clickTheWindow();
  s.Screen().TapKey(XK_Escape);
  const ExitStatus status = s.Program().WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// While the box is open the window is drawn anew at the size it is given,
// all of it: its frame's right edge dragged out (libdecor's border, which
// the events the box's loop reads serve, asks weston to resize it). Drawn
// only once the box is gone, the window would keep its old size there, with
// weston's background beside it.
TEST(WaylandTest, WhileTheAboutBoxIsOpenTheWindowIsDrawnAtItsNewSize) {
  WaylandSession s(AtScale(1));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  const Box c = s.ClientBox();
  s.Screen().TapKey(XK_F1);
  ASSERT_TRUE(s.Weston().WaitForToplevel(s.Program().Pid(), IsAboutBox, 20)) << "no about box\n"
                                                                             << s.Diagnostics();
  constexpr int kWider = 100;
  s.Screen().PointerTo(c.x + c.width + 2, c.y + c.height / 2);
  s.Screen().Button(1, true);
  for (int step = 1; step <= 10; ++step) {
    s.Screen().MoveTo(c.x + c.width + 2 + kWider * step / 10, c.y + c.height / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  s.Screen().Button(1, false);
  const auto isWindow = [](const WestonServer::View& v) { return StartsWith(v.title, "Sferon, OpenGL "); };
  const int width = static_cast<int>(c.width) + kWider, height = static_cast<int>(c.height);
  Image shot;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto window = s.Weston().WaitForToplevel(s.Program().Pid(), isWindow, 1);
        if (!window || window->box.width != width) return false;
        shot = s.Screen().Capture(window->box);
        for (int q = 0; q < 4; ++q)
          if (SceneInQuarter(shot, q) < 100) return false;
        const Rect added{width - kWider, 0, kWider, height};
        return CountPixelsNear(shot, {0, 0, 0}, 8, added) > static_cast<size_t>(kWider * height) * 9 / 10;
      },
      10))
      << "drawn at its new size, all of it (wayland-resized.png)\n"
      << s.Diagnostics();
  if (HasFailure()) WritePng("wayland-resized.png", shot);
  ASSERT_TRUE(s.Weston().WaitForToplevel(s.Program().Pid(), IsAboutBox, 1)) << "the box is still open";
  s.Screen().TapKey(XK_Escape);
  s.Program().Signal(SIGTERM);
  EXPECT_TRUE(s.Program().WaitForExit(10).ExitedWith(0)) << s.Diagnostics();
}

// The demo alone on weston, without the session's wait for its window: for
// what happens before that.
struct DemoStartingOnWeston {
  XServer x;
  WestonServer weston;
  ChildProcess demo;
  DemoStartingOnWeston()
      : weston(x, {}), demo(SFERON_DEMO_PATH, {}, Environment(x, weston), {"DISPLAY", "WAYLAND_SOCKET"}) {}
  static std::map<std::string, std::string> Environment(const XServer& x, const WestonServer& weston) {
    auto env = DemoEnvironment(x);
    env.erase("DISPLAY");
    for (const auto& [name, value] : weston.ClientEnv()) env[name] = value;
    env["SDL_VIDEODRIVER"] = "wayland";
    env["WAYLAND_DEBUG"] = "client";  // its requests, as it makes them
    return env;
  }
};

// As on X11: the one line, and exit code 1; SDL reports the lost
// connection as a quit request, which alone would end it with 0.
TEST(WaylandTest, LosingTheCompositorEndsItWithOneMessageWithOrWithoutABoxOpen) {
  enum class Loss { NoBox, BoxOpen, BoxOpening, MainWindowOpening };
  const struct {
    const char* name;
    Loss loss;
  } cases[] = {
      {"without a box", Loss::NoBox},
      {"with the about box open", Loss::BoxOpen},
      // Killed just after the key: mostly while SDL waits for the box's
      // first configure.
      {"while the about box opens", Loss::BoxOpening},
      // Killed at the demo's first shared-memory pool, some 20 ms before SDL
      // shows the main window and waits for its first configure: mostly
      // before that wait, which a failed connection never ends.
      {"while the main window first opens", Loss::MainWindowOpening},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WaylandSession> session;
    std::unique_ptr<DemoStartingOnWeston> starting;
    if (c.loss == Loss::MainWindowOpening) {
      starting = std::make_unique<DemoStartingOnWeston>();
      // Its requests are logged as it makes them (WAYLAND_DEBUG).
      ASSERT_TRUE(starting->demo.WaitForOutput(
          [](const std::string&, const std::string& err) {
            return err.find(".create_pool(") != std::string::npos;
          },
          30))
          << "it made no shared-memory pool\n"
          << starting->demo.Stderr();
    } else {
      session = std::make_unique<WaylandSession>(AtScale(1));
      session->Start();
      ASSERT_FALSE(HasFatalFailure());
    }
    WaylandSession* s = session.get();
    if (c.loss == Loss::BoxOpen || c.loss == Loss::BoxOpening) s->Screen().TapKey(XK_F1);
    if (c.loss == Loss::BoxOpen) {
      const auto box = s->Weston().WaitForToplevel(
          s->Program().Pid(),
          [](const WestonServer::View& v) { return v.title == "TSferon" && v.box.width > 0; }, 20);
      ASSERT_TRUE(box) << "no about box\n" << s->Diagnostics();
    }
    WestonServer& weston = s ? s->Weston() : starting->weston;
    ChildProcess& program = s ? s->Program() : starting->demo;
    weston.Kill(SIGKILL);
    // The sanitized build's exit checks take seconds on a loaded machine.
    const ExitStatus status = program.WaitForExit(30);
    ASSERT_TRUE(status.finished) << "it hung\n" << program.Stderr();
    EXPECT_TRUE(status.ExitedWith(1)) << status.Describe() << "\n" << program.Stderr();
    const std::string err = program.Stderr();
    const std::string message =
        "sferon-demo: lost the connection to the Wayland compositor (it ended or was killed); stopping.\n";
    const auto first = err.find(message);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("lost the connection", first + message.size()), std::string::npos)
        << "one message: " << err;
    EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace sferon::test
