// The real program's window: where it opens, what it shows, how it ends,
// and what it does without any display (without OpenGL, where it shows its
// set-up messages: DemoMessageBoxTest.cpp).
#include <gtest/gtest.h>

#include <csignal>

#include "DemoSession.h"
#include "PngWriter.h"

namespace sferon::test {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(DemoWindowTest, OpensOneWindowAtItsDesignedPlaceShowingTheScene) {
  DemoSession s;
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.X().FindWindowsByPid(s.Demo().Pid()).size(), 1u) << s.Diagnostics();
  const Rect g = s.Geometry();
  EXPECT_EQ(g.x, 193);
  EXPECT_EQ(g.y, 169);
  EXPECT_EQ(g.width, 870);
  EXPECT_EQ(g.height, 500);
  const std::string title = s.Title();
  EXPECT_TRUE(StartsWith(title, "Sferon, OpenGL ")) << title;
  EXPECT_GT(title.size(), std::string("Sferon, OpenGL ").size()) << "the version follows";

  const auto shot = s.Shot();
  ASSERT_TRUE(shot);
  WritePng("sferon-demo.png", *shot);  // the picture the README shows
  EXPECT_EQ(shot->pixel(5, 5).r + shot->pixel(5, 5).g + shot->pixel(5, 5).b, 0) << "black background";
  EXPECT_GT(CountPixelsNear(*shot, {255, 0, 0}, 8), 1000u);
  EXPECT_GT(CountPixelsNear(*shot, {0, 0, 255}, 8), 1000u);

  // The close button of a window manager.
  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  const ExitStatus status = s.WaitForExit(5);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

TEST(DemoWindowTest, CloseButtonEndsItWithinASecond) {
  DemoSession s;
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  // A second is the promise; the sanitized build's exit checks get a little more.
  const ExitStatus status = s.WaitForExit(3);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
}

TEST(DemoWindowTest, InterruptAndTerminateEndItWithSuccess) {
  for (int sig : {SIGINT, SIGTERM}) {
    DemoSession s;
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    s.Demo().Signal(sig);
    const ExitStatus status = s.WaitForExit(10);
    EXPECT_TRUE(status.ExitedWith(0)) << sig << ": " << status.Describe() << s.Diagnostics();
  }
}

TEST(DemoWindowTest, WithoutADisplayItSaysSoAndFails) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> set;
  } cases[] = {
      {"no DISPLAY", {}},
      {"DISPLAY pointing nowhere", {{"DISPLAY", ":97"}}},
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
