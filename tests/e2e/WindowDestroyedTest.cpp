// SPDX-License-Identifier: Zlib
// Any X client may destroy any window. When another program destroys the
// demo's, the demo cannot go on: it says so in one line and ends with 1.
#include "DemoSession.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

TEST(WindowDestroyedTest, AnotherProgramDestroyingTheWindowEndsItWithOneLine) {
  DemoSession s;
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  XDestroyWindow(s.X().display(), s.Window());
  ASSERT_TRUE(s.X().Sync());
  // The demo stops within milliseconds of the error, but it is reaped only
  // once its memory is torn down, which the thread that exits last does:
  // most often Mesa's shader-cache thread, which runs at the lowest
  // priority. With every core busy (a full test run) that took over 5 s. A
  // demo that goes on never ends, so a long wait costs only a failing run.
  const ExitStatus status = s.WaitForExit(60);
  const std::string err = s.Demo().Stderr();
  ASSERT_TRUE(status.finished) << "it went on\n" << err;
  EXPECT_TRUE(status.ExitedWith(1)) << status.Describe() << "\n" << err;
  EXPECT_NE(err.find("sferon-demo: its window no longer exists"), std::string::npos) << err;
  EXPECT_EQ(err.find("X Error of failed request"), std::string::npos) << "Xlib's own report\n" << err;
  EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
}

}  // namespace
}  // namespace sferon::test
