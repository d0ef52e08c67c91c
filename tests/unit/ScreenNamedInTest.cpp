// SPDX-License-Identifier: Zlib
// Which X screen a DISPLAY value names, as Xlib reads it.
#include <gtest/gtest.h>

#include "x11/X11Screen.h"

namespace {

TEST(ScreenNamedInTest, TheNumberAfterTheDisplaysDot) {
  const struct {
    const char* display;
    int screen;
  } cases[] = {
      {":0", 0},
      {":0.1", 1},
      {":12.3", 3},
      {"unix:0.2", 2},
      {"host.example.org:10", 0},  // a dot in the host is no screen
      {"host.example.org:10.1", 1},
      {"::1:0.1", 1},  // an IPv6 host: the last colon is the display's
      {"[fe80::1]:5.2", 2},
      {"/tmp/launch-a.b/org.xquartz:0", 0},
      {":0.", 0},
      {":0.x", 0},
      {":0.1x", 0},
      {":.1", 0},
      {"0.1", 0},  // no colon, no display
      {"", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "(unset)");
    EXPECT_EQ(platform::ScreenNamedIn(c.display), c.screen);
  }
}

}  // namespace
