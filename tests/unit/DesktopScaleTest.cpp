// SPDX-License-Identifier: Zlib
// The scale an X11 desktop asks for, read as GTK and Qt read it: the X
// resource Xft.dpi over 96, else GDK_SCALE, else none.
#include <gtest/gtest.h>

#include "geometry/Scale.h"
#include "sdl/SdlScale.h"

namespace {

TEST(DesktopScaleTest, XftDpiThenGdkScaleThenNone) {
  const struct {
    const char* resources;
    const char* gdkScale;
    double scale;
  } cases[] = {
      {"Xft.dpi:\t192\n", nullptr, 2},
      {"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", nullptr, 1.5},
      {"Xft.dpi:\t96\n", "2", 1},       // the resource wins when it is there
      {"Xft.antialias:\t1\n", "2", 2},  // no Xft.dpi among the resources
      {nullptr, "3", 3},
      {"", nullptr, 1},
      {"Xft.dpi:\t0\n", nullptr, 1},   // nonsense is no scale
      {"Xft.dpi:\t48\n", nullptr, 1},  // nor below the usual density
      {nullptr, "2x", 1},
      {nullptr, "0", 1},
      {"MyApp.Xft.dpi:\t192\n", nullptr, 1},  // another program's resource
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.resources ? c.resources : "(no resources)") +
                 " GDK_SCALE=" + (c.gdkScale ? c.gdkScale : "(unset)"));
    EXPECT_DOUBLE_EQ(platform::DesktopScaleFrom(c.resources, c.gdkScale), c.scale);
  }
}

TEST(DesktopScaleTest, LogicalUnitsAndDevicePixels) {
  EXPECT_EQ(platform::ToDevice(870, 2), 1740);
  EXPECT_EQ(platform::ToDevice(27, 1.5), 41);  // rounded
  EXPECT_EQ(platform::ToLogical(1741, 2), 871);
  // A frame's edges, each its own.
  const platform::FrameExtents edges = platform::ToLogical(platform::FrameExtents{2, 6, 40, 10}, 2);
  EXPECT_EQ(edges, (platform::FrameExtents{1, 3, 20, 5}));
  // A pointer in a device pixel is in the logical unit that holds it.
  EXPECT_EQ(platform::PointToLogical(101, 2), 50);
  EXPECT_EQ(platform::PointToLogical(-1, 2), -1);
}

}  // namespace
