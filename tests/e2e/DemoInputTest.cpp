// SPDX-License-Identifier: Zlib
// The real program under a held key, through the X test extension: the X
// server's repeat of it. The spin, the keys, drags, the wheel and Esc on
// every desktop: DesktopMatrixTest.cpp; F1 and its box:
// DemoMessageBoxTest.cpp.
#include <gtest/gtest.h>

#include <thread>

#include "DemoSession.h"

namespace sferon::test {
namespace {

using namespace std::chrono_literals;

class DemoInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    cx = s.RootX(s.Geometry().width / 2);
    cy = s.RootY(s.Geometry().height / 2);
    ASSERT_TRUE(s.X().MovePointer(cx, cy));
  }
  Image Shot() {
    auto shot = s.Shot();
    EXPECT_TRUE(shot);
    return shot ? *shot : Image();
  }
  // Whether the picture changes within a while.
  bool Changes(double seconds = 3) {
    const Image first = Shot();
    return WaitUntil([&] { return CountDifferingPixels(first, Shot(), 8) > 200; }, seconds);
  }
  // Whether the picture stays the same for a while.
  bool Still() {
    std::this_thread::sleep_for(200ms);  // whatever was queued is drawn
    const Image first = Shot();
    std::this_thread::sleep_for(400ms);
    return CountDifferingPixels(first, Shot(), 8) == 0;
  }
  void StopTheSpin() {
    ASSERT_TRUE(s.X().Click(1));
    ASSERT_TRUE(Still()) << "a click stops the spin";
  }
  void EndWithEscape() {
    ASSERT_TRUE(s.X().TapKey("Escape"));
    const ExitStatus status = s.WaitForExit(10);
    EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
  }

  DemoSession s;
  int cx = 0, cy = 0;
};

TEST_F(DemoInputTest, HeldArrowTurnsTheSceneInRepeatedSteps) {
  StopTheSpin();
  ASSERT_TRUE(s.X().PressKey("Left"));
  std::this_thread::sleep_for(200ms);
  const Image afterFirstStep = Shot();
  // The keyboard's repeat starts after a delay, then steps on and on.
  const bool repeats = Changes(5);
  const Image later = Shot();
  const bool stillRepeating = Changes(3);
  s.X().ReleaseKey("Left");
  EXPECT_TRUE(repeats);
  EXPECT_TRUE(stillRepeating);
  EXPECT_GT(CountDifferingPixels(afterFirstStep, later, 8), 200u);
  EXPECT_TRUE(Still()) << "and stops when the key is let go";
  EndWithEscape();
}

}  // namespace
}  // namespace sferon::test
