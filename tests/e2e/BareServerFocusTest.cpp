// SPDX-License-Identifier: Zlib
// The keyboard focus on an X server without a window manager, where nobody
// but the programs themselves sets it: a window of ours that goes must not
// leave it to nobody, and a click on one of ours gives it the keyboard.
#include <gtest/gtest.h>

#include <memory>

#include "DemoSession.h"

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

class BareServerFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(s.X().MovePointer(s.RootX(40), s.RootY(40)));
  }
  // Another demo on the same server, over the first (same place): returns
  // once it has drawn.
  void StartAnother() {
    auto env = DemoEnvironment(s.Server());
    env["DISPLAY"] = s.DisplayName();
    ChildProcess::Options o;
    o.path = SFERON_DEMO_PATH;
    o.setEnv = env;
    o.unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    other = std::make_unique<ChildProcess>(o);
    const WindowId w = s.X().WaitForWindowOfPid(other->Pid(), 30);
    ASSERT_NE(w, 0u) << s.Diagnostics();
    ASSERT_TRUE(WaitUntil(
        [&] {
          const auto shot = s.X().CaptureWindow(w);
          return shot && LooksLikeTheScene(*shot);
        },
        30));
  }
  ::Window Focus() {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(s.X().display(), &focus, &revert);
    return focus;
  }
  void EscapeEndsTheFirst() {
    ASSERT_TRUE(s.X().TapKey("Escape"));
    const ExitStatus status = s.WaitForExit(10);
    EXPECT_TRUE(status.ExitedWith(0))
        << "the first demo took no Esc (the focus: 0x" << std::hex << Focus() << ")\n"
        << status.Describe() << "\n"
        << s.Diagnostics();
  }

  DemoSession s;
  std::unique_ptr<ChildProcess> other;
};

// The second takes the keyboard as it is shown; when it ends, the keys
// follow the pointer again, to the first.
TEST_F(BareServerFocusTest, AnotherDemoEndingLeavesTheKeysToTheOneLeft) {
  StartAnother();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.X().TapKey("Escape"));
  const ExitStatus second = other->WaitForExit(10);
  ASSERT_TRUE(second.ExitedWith(0)) << second.Describe();
  EXPECT_NE(Focus(), static_cast<::Window>(None)) << "the keyboard went to nobody";
  EscapeEndsTheFirst();
}

// Someone left the focus to nobody: a click on the window gives it the keys.
TEST_F(BareServerFocusTest, AClickGivesTheKeyboardThatNobodyHas) {
  XSetInputFocus(s.X().display(), None, RevertToNone, CurrentTime);
  XSync(s.X().display(), False);
  ASSERT_TRUE(s.X().Click(1));
  EXPECT_TRUE(WaitUntil([&] { return Focus() == s.Window(); }, 5)) << "the focus: 0x" << std::hex << Focus();
  EscapeEndsTheFirst();
}

}  // namespace
}  // namespace sferon::test
