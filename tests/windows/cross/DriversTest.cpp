// SPDX-License-Identifier: Zlib
// Windows' table of drivers has one, win32: it starts by its name or with
// none, and any other name fails with the names there are, leaving nothing
// started.
#include <gtest/gtest.h>

#include <string>

#include "vcl/Forms.h"
#include "vcl/Program.h"

namespace {

TEST(WindowsDriversTest, Win32StartsByItsNameOrWithNoneAndNoOtherNameDoes) {
  for (const char* name : {"win32", ""}) {
    std::string error;
    ASSERT_TRUE(platform::StartApplication(name, "sferon-tests", error)) << name << ": " << error;
    EXPECT_NE(Application, nullptr) << name;
    EXPECT_EQ(Application->Title, AnsiString("sferon-tests")) << name;
    platform::StopApplication();
  }
  std::string error;
  EXPECT_FALSE(platform::StartApplication("sdl", "sferon-tests", error));
  EXPECT_EQ(error, "no backend named \"sdl\" (there are: win32)");
  EXPECT_EQ(Application, nullptr);
}

}  // namespace
