// SPDX-License-Identifier: Zlib
// The GL driver throwing out of a call while the demo's main form is made:
// LLVM out of memory inside llvmpipe, as under an address-space limit. The
// exception reaches WinMain's box like any other and the program ends with
// 0 once the box is closed. Its teardown must not call into the driver
// again: there the next call throws once more (out of a destructor, which
// ends the program by std::terminate) or, with the driver's own locks left
// taken, blocks for good.
#include <gtest/gtest.h>

#include "DemoSession.h"

namespace sferon::test {
namespace {

TEST(GlDriverFailureTest, AnExceptionOutOfTheDriverIsShownAndTheProgramEndsWithZero) {
  DemoSession::Options o;
  o.env = {{"LD_PRELOAD", SFERON_LLVM_OUT_OF_MEMORY},
           // What GL holds is left to the process's end; and the preloaded
           // library's allocator comes before the sanitizer's.
           {"ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0:alloc_dealloc_mismatch=0"}};
  DemoSession s(o);
  s.Start(/*waitForWindow=*/false);
  const WindowId box = s.WaitForShownWindowTitled("sferon-demo");
  ASSERT_NE(box, 0u) << "no box for the exception\n" << s.Diagnostics();
  ASSERT_TRUE(s.X().SetInputFocus(box));
  ASSERT_TRUE(s.X().TapKey("Return"));
  const ExitStatus status = s.WaitForExit(20);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << s.Diagnostics();
  EXPECT_EQ(s.Demo().Stderr().find("terminate"), std::string::npos) << s.Demo().Stderr();
}

}  // namespace
}  // namespace sferon::test
