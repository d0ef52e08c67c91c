// SPDX-License-Identifier: Zlib
// A view made in a program that never started the application (no
// RunProgram, no harness) cannot go on; what it says must name the public
// call that was missing, not a name of the layer's insides.
#include <gtest/gtest.h>

#include "OpenView.h"

namespace {

TEST(UnstartedProgramDeathTest, AViewMadeBeforeTheStartNamesTheCallsThatStartIt) {
  EXPECT_DEATH({ TOpenView view(nullptr); },
               "before the application was started.*platform::RunProgram\\(argc, argv, WinMain\\).*"
               "sferon::testing::Harness");
}

}  // namespace
