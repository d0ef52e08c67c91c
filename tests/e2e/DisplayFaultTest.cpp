// What the display can do to the program: minimize it, resize it hundreds
// of times, or go away altogether.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "DemoSession.h"

namespace sferon::test {
namespace {

using namespace std::chrono_literals;

bool Changes(DemoSession& s, double seconds = 5) {
  const auto first = s.Shot();
  if (!first) return false;
  return WaitUntil(
      [&] {
        const auto now = s.Shot();
        return now && CountDifferingPixels(*first, *now, 8) > 200;
      },
      seconds);
}

TEST(DisplayFaultTest, MinimizedAndRestoredItDrawsAgain) {
  DemoSession s;
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(s.X().Iconify(s.Window()));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(s.Demo().IsRunning()) << s.Diagnostics();
    ASSERT_TRUE(s.X().Map(s.Window()));
    ASSERT_TRUE(WaitUntil([&] { return s.X().Viewable(s.Window()); }, 10));
    EXPECT_TRUE(Changes(s)) << "drawing resumes, round " << round << "\n" << s.Diagnostics();
  }
  EXPECT_EQ(s.Demo().Stderr().find("runtime error"), std::string::npos) << s.Demo().Stderr();
  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  EXPECT_TRUE(s.WaitForExit(10).ExitedWith(0)) << s.Diagnostics();
}

TEST(DisplayFaultTest, FiveHundredSizeChangesInARow) {
  DemoSession s;
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 500; ++i) {
    // Odd sizes too: a single pixel, a sliver, bigger than the screen.
    const int w = i % 50 == 0 ? 1 : i % 77 == 0 ? 4000 : 100 + (i * 37) % 900;
    const int h = i % 60 == 0 ? 1 : i % 91 == 0 ? 3000 : 80 + (i * 53) % 700;
    ASSERT_TRUE(s.X().Resize(s.Window(), w, h));
  }
  ASSERT_TRUE(s.X().Resize(s.Window(), 600, 400));
  const auto g = s.X().WaitForGeometry(
      s.Window(), [](const Rect& r) { return r.width == 600; }, 10);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->height, 400);
  EXPECT_TRUE(Changes(s)) << "still spinning after the storm\n" << s.Diagnostics();
  const auto shot = s.Shot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(LooksLikeTheScene(*shot)) << "the picture fills the new size";
  ASSERT_TRUE(s.X().SendDeleteWindow(s.Window()));
  EXPECT_TRUE(s.WaitForExit(10).ExitedWith(0)) << s.Diagnostics();
}

TEST(DisplayFaultTest, WhenTheXServerDiesItEndsWithAMessage) {
  DemoSession s;
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  s.Server().Kill(SIGKILL);
  const ExitStatus status = s.WaitForExit(3);
  ASSERT_TRUE(status.finished) << "it hung\n" << s.Demo().Stderr();
  EXPECT_FALSE(status.signaled) << status.Describe() << "\n" << s.Demo().Stderr();
  EXPECT_EQ(status.exitCode, 1) << "losing the display is a failure";
  EXPECT_NE(s.Demo().Stderr().find("sferon-demo: lost the connection to the X server"), std::string::npos)
      << s.Demo().Stderr();
  EXPECT_EQ(s.Demo().Stderr().find("AddressSanitizer"), std::string::npos) << s.Demo().Stderr();
}

}  // namespace
}  // namespace sferon::test
