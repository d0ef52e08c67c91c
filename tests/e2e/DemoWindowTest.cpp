// SPDX-License-Identifier: Zlib
// The real program's window: where it opens, what it shows, how it ends,
// and what it does without any display; on a bare X server and under a
// window manager that frames its windows (openbox). Without OpenGL, where
// it shows its set-up messages: DemoMessageBoxTest.cpp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>

#include "DemoSession.h"
#include "PngWriter.h"

namespace sferon::test {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; }
bool Framed(const Desktop& d) { return d.layout != Layout::kNone; }

class DemoWindowTest : public ::testing::TestWithParam<Desktop> {
 protected:
  static DemoSession::Options On(const Desktop& desktop, bool glx = true) {
    DemoSession::Options o = DemoSession::On(desktop);
    o.glx = glx;
    return o;
  }
};

// The form resource's Left, Top, Width and Height are the outer frame's; the
// client area is what the window manager's frame leaves inside it.
TEST_P(DemoWindowTest, OpensOneWindowAtItsDesignedPlaceShowingTheScene) {
  DemoSession s(On(GetParam()));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.X().FindWindowsByPid(s.Demo().Pid()).size(), 1u) << s.Diagnostics();
  const Rect designed{193, 169, 870, 500};
  FrameExtents edges;
  if (Framed(GetParam())) {
    const auto e = FrameExtentsOf(s.X(), s.Window());
    ASSERT_TRUE(e) << "openbox gave no frame\n" << s.Diagnostics();
    EXPECT_GT(e->top, 0) << "a title bar";
    edges = *e;
  }
  const Rect client{designed.x + edges.left, designed.y + edges.top,
                    designed.width - edges.left - edges.right, designed.height - edges.top - edges.bottom};
  EXPECT_EQ(s.Geometry(), client) << "the client area as first shown\n" << s.Diagnostics();
  const auto outer = OuterGeometry(s.X(), s.Window());
  ASSERT_TRUE(outer);
  EXPECT_EQ(*outer, designed) << "the frame\n" << s.Diagnostics();
  const std::string title = s.Title();
  EXPECT_TRUE(StartsWith(title, "Sferon, OpenGL ")) << title;
  EXPECT_GT(title.size(), std::string("Sferon, OpenGL ").size()) << "the version follows";

  const auto shot = s.Shot();
  ASSERT_TRUE(shot);
  if (!Framed(GetParam())) WritePng("sferon-demo.png", *shot);  // the picture the README shows
  EXPECT_EQ(shot->pixel(5, 5).r + shot->pixel(5, 5).g + shot->pixel(5, 5).b, 0) << "black background";
  EXPECT_GT(CountPixelsNear(*shot, {255, 0, 0}, 8), 1000u);
  EXPECT_GT(CountPixelsNear(*shot, {0, 0, 255}, 8), 1000u);

  // The close button of a window manager.
  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  const ExitStatus status = s.WaitForExit(5);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

// twm tells nothing of its frame, before the map or after: the frame it put
// up is measured, and the window fitted to it.
TEST(DemoUnderTwmTest, TheFrameTwmPutsUpIsTheDesignedOne) {
  DemoSession::Options o;
  o.windowManager = true;
  o.windowManagerName = "twm";
  DemoSession s(o);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  const Rect designed{193, 169, 870, 500};
  Rect outer;
  const bool fitted = WaitUntil(
      [&] {
        outer = OuterGeometry(s.X(), s.Window()).value_or(Rect{});
        return outer == designed;
      },
      10);
  EXPECT_TRUE(fitted) << "the frame: " << outer.ToString() << "\n" << s.Diagnostics();
  const Rect client = s.X().GetGeometry(s.Window()).value_or(Rect{});
  const bool inside = client.x >= designed.x && client.y >= designed.y &&
                      client.x + client.width <= designed.x + designed.width &&
                      client.y + client.height <= designed.y + designed.height;
  EXPECT_TRUE(inside && client.width * client.height < designed.width * designed.height)
      << "the client area inside twm's frame: " << client.ToString();
}

TEST_P(DemoWindowTest, CloseButtonEndsItWithinASecond) {
  DemoSession s(On(GetParam()));
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  // A second is the promise; the sanitized build's exit checks get a little more.
  const ExitStatus status = s.WaitForExit(3);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

TEST_P(DemoWindowTest, InterruptAndTerminateEndItWithSuccess) {
  for (int sig : {SIGINT, SIGTERM}) {
    DemoSession s(On(GetParam()));
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    s.Demo().Signal(sig);
    const ExitStatus status = s.WaitForExit(10);
    EXPECT_TRUE(status.ExitedWith(0)) << sig << ": " << status.Describe() << s.Diagnostics();
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, DemoWindowTest,
                         ::testing::ValuesIn(DesktopsNamed({"no_manager", "openbox"})), DesktopName);

// A display number no server has: the test servers take the lowest free
// numbers, so one far above them, with neither a socket nor a lock file.
std::string DisplayNobodyHas() {
  for (int n = 997; n > 900; --n) {
    const std::string number = std::to_string(n);
    if (access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) != 0 &&
        access(("/tmp/.X" + number + "-lock").c_str(), F_OK) != 0)
      return ":" + number;
  }
  return ":997";
}

TEST(DemoWithoutDisplayTest, ItSaysSoAndFails) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> set;
  } cases[] = {
      {"no DISPLAY", {}},
      {"DISPLAY pointing nowhere", {{"DISPLAY", DisplayNobodyHas()}}},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> env = c.set;
    env["LSAN_OPTIONS"] =
        std::string("suppressions=") + SFERON_SOURCE_DIR + "/tests/lsan.supp:print_suppressions=0";
    ChildProcess demo(SFERON_DEMO_PATH, {}, env, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    const ExitStatus status = demo.WaitForExit(30);
    EXPECT_TRUE(status.ExitedWith(1)) << c.name << ": " << status.Describe() << demo.Stderr();
    EXPECT_NE(demo.Stderr().find("sferon-demo: no display"), std::string::npos)
        << c.name << ": " << demo.Stderr();
  }
}

}  // namespace
}  // namespace sferon::test
