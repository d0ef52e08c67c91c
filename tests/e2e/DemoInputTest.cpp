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

// X keycodes: keys by their place on the keyboard.
constexpr int kKeyAtQ = 24, kKeyAtA = 38, kKeypad4 = 83;

// With NumLock off (as an X server starts) the keypad's 4 is its Left arrow.
TEST_F(DemoInputTest, KeypadArrowTurnsTheSceneWithNumLockOff) {
  StopTheSpin();
  const Image before = Shot();
  ASSERT_TRUE(s.X().TapKeycode(kKeypad4));
  EXPECT_TRUE(WaitUntil([&] { return CountDifferingPixels(before, Shot(), 8) > 200; }, 3))
      << "keypad Left turns the scene as Left does";
  EndWithEscape();
}

// The key that switches the scene's own turning, on layouts set while the
// program runs: where the layout labels a key Q, or where Q is on a layout
// without Latin letters.
struct LayoutCase {
  const char* name;
  const char* layouts;  // setxkbmap -layout
  int group;            // locked afterwards
  int keyQ;             // the key that is Q
  int keyNotQ;          // with a group locked: Q in the first group, not in that one
};
const LayoutCase kLayouts[] = {
    // ; where Q is.
    {"Greek", "gr", 0, kKeyAtQ, 0},
    // / where Q is.
    {"Hebrew", "il", 0, kKeyAtQ, 0},
    // AZERTY, the second group of two, locked as desktops switch layouts.
    {"FrenchGroupLockedAfterwards", "us,fr", 1, kKeyAtA, kKeyAtQ},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class DemoLayoutTest : public DemoInputTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DemoLayoutTest, TheKeyQSwitchesTheScenesOwnTurning) {
  const LayoutCase& c = GetParam();
  ChildProcess layout("setxkbmap", {"-layout", c.layouts}, s.Server().Env());
  ASSERT_TRUE(layout.WaitForExit(10).ExitedWith(0)) << layout.Stderr();
  StopTheSpin();
  if (c.group != 0) {
    // Q of the first group, once the program has mapped the keys by it; the
    // group locked only then.
    ASSERT_TRUE(s.X().TapKeycode(c.keyNotQ));
    ASSERT_TRUE(Changes()) << "keycode " << c.keyNotQ << " is Q in the first group";
    ASSERT_TRUE(s.X().TapKeycode(c.keyNotQ));
    ASSERT_TRUE(Still());
    ASSERT_TRUE(s.X().LockKeyboardGroup(c.group));
    ASSERT_TRUE(s.X().TapKeycode(c.keyNotQ));
    EXPECT_TRUE(Still()) << "keycode " << c.keyNotQ << " is not Q in group " << c.group;
  }
  ASSERT_TRUE(s.X().TapKeycode(c.keyQ));
  EXPECT_TRUE(Changes()) << "keycode " << c.keyQ << " is Q on " << c.layouts;
  ASSERT_TRUE(s.X().TapKeycode(c.keyQ));
  EXPECT_TRUE(Still()) << "and again switches it off";
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Layouts, DemoLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sferon::test
