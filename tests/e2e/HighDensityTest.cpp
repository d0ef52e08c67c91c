// SPDX-License-Identifier: Zlib
// The real program on an X11 desktop of twice the usual density, as the
// desktop says it with the X resource Xft.dpi (set with xrdb) or with
// GDK_SCALE: the window, its GL area and the message box are drawn with the
// device's pixels, while the form and the mouse keep logical units.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "BoxPicture.h"
#include "ChildProcess.h"
#include "DemoSession.h"
#include "PngWriter.h"

namespace sferon::test {
namespace {

constexpr int kScale = 2;

// The two ways an X11 desktop says its scale: its X resources (written
// before the demo starts), or the environment.
struct ScaledDesktop {
  const char* name;
  std::map<std::string, std::string> env;
  const char* resources;  // for xrdb -merge; null: none
};

const ScaledDesktop kDesktops[] = {
    {"Xft.dpi: 192", {}, "Xft.dpi: 192\n"},
    {"GDK_SCALE=2", {{"GDK_SCALE", "2"}}, nullptr},
};

// The file is this process's own: the tests of this file run side by side,
// and one rewriting a shared file while the other's xrdb reads it left that
// desktop without its resources.
void MergeResources(DemoSession& s, const char* resources) {
  const std::string path =
      ::testing::TempDir() + "sferon-high-density-" + std::to_string(getpid()) + ".Xresources";
  std::ofstream(path) << resources;
  ChildProcess xrdb("xrdb", {"-merge", path}, s.Server().Env());
  const ExitStatus status = xrdb.WaitForExit(30);
  std::remove(path.c_str());
  ASSERT_TRUE(status.ExitedWith(0)) << "xrdb (x11-xserver-utils): " << status.Describe() << xrdb.Stderr();
  // What the demo will read: the server's resources as they are now.
  ChildProcess query("xrdb", {"-query"}, s.Server().Env());
  ASSERT_TRUE(query.WaitForExit(30).ExitedWith(0)) << query.Stderr();
  const std::string merged = resources;
  const std::string name = merged.substr(0, merged.find(':') + 1);
  ASSERT_NE(query.Stdout().find(name), std::string::npos) << query.Stdout();
}

DemoSession::Options OptionsFor(const ScaledDesktop& d, bool glx = true) {
  DemoSession::Options o;
  o.glx = glx;
  o.env = d.env;
  // Room for the window at its place, both at twice the size.
  o.screenWidth = 2400;
  o.screenHeight = 1600;
  return o;
}

TEST(HighDensityTest, TheWindowAndItsGlAreaHaveTheDevicePixelsAndADragKeepsLogicalUnits) {
  for (const ScaledDesktop& d : kDesktops) {
    SCOPED_TRACE(d.name);
    DemoSession s(OptionsFor(d));
    if (d.resources) MergeResources(s, d.resources);
    ASSERT_FALSE(HasFatalFailure());
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    // The form's 870 by 500, in device pixels.
    EXPECT_EQ(s.Geometry().width, 870 * kScale);
    EXPECT_EQ(s.Geometry().height, 500 * kScale);
    const auto shot = s.Shot();
    ASSERT_TRUE(shot);
    // Drawn with the window's own pixels, the viewport the whole of it.
    EXPECT_LT(BlendedPixels(*shot), 200u);
    for (int q = 0; q < 4; ++q) EXPECT_GT(SceneInQuarter(*shot, q), 100u) << "quarter " << q;
    if (HasFailure()) WritePng("high-density-x11.png", *shot);

    // 5 logical units to a degree: 100 device pixels are 50 units, 10 degrees.
    const int x = s.RootX(s.Geometry().width / 2 - 200), y = s.RootY(s.Geometry().height / 2);
    ASSERT_TRUE(s.X().MovePointer(x, y));
    ASSERT_TRUE(s.X().PressButton(1));  // stops the spin
    ASSERT_TRUE(s.X().MovePointer(x + 50, y));
    const std::string first = s.WaitForTitle([](const std::string& t) { return !std::isnan(PhiIn(t)); });
    ASSERT_FALSE(std::isnan(PhiIn(first))) << "no camera caption after a drag: " << first << "\n"
                                           << s.Diagnostics();
    ASSERT_TRUE(s.X().MovePointer(x + 50 + 50 * kScale, y));
    const double expected = std::fmod(PhiIn(first) + 10, 360);
    const std::string second = s.WaitForTitle([&](const std::string& t) { return PhiIn(t) == expected; });
    EXPECT_EQ(PhiIn(second), expected) << first << " -> " << second;
    ASSERT_TRUE(s.X().ReleaseButton(1));
    ASSERT_TRUE(s.X().TapKey("Escape"));
    EXPECT_TRUE(s.WaitForExit(10).ExitedWith(0)) << s.Diagnostics();
  }
}

// Without GLX the first set-up message comes at once. At twice the size and
// drawn with every pixel it is the box drawn at scale 2 to the pixel: one
// drawn at 1 and made larger (or not made larger) is another picture.
TEST(HighDensityTest, TheMessageBoxIsDrawnAtTheDesktopsScaleWithEveryPixel) {
  for (const ScaledDesktop& d : kDesktops) {
    SCOPED_TRACE(d.name);
    DemoSession s(OptionsFor(d, /*glx=*/false));
    if (d.resources) MergeResources(s, d.resources);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(s.X().MovePointer(0, 0));
    s.Start(/*waitForWindow=*/false);
    const WindowId box = s.WaitForShownWindowTitled("sferon-demo");
    ASSERT_NE(box, 0u) << s.Diagnostics();
    const auto expected =
        PictureOfBox(kSetUpMessages[0], MB_OK, s.X().ScreenWidth(), s.X().ScreenHeight(), kScale);
    ASSERT_TRUE(expected);
    std::optional<Image> shot;
    // Once drawn: the same picture twice a little apart.
    ASSERT_TRUE(WaitUntil(
        [&] {
          const auto before = shot;
          shot = s.X().CaptureWindow(box);
          return shot && before && shot->width == before->width && CountDifferingPixels(*shot, *before) == 0;
        },
        10));
    ASSERT_EQ(shot->width, expected->width) << "the box at twice its width";
    ASSERT_EQ(shot->height, expected->height);
    EXPECT_EQ(CountDifferingPixels(*shot, *expected, 8), 0u);
    if (HasFailure()) {
      WritePng("high-density-box.png", *shot);
      WritePng("high-density-box-expected.png", *expected);
    }
    s.Demo().Signal(SIGTERM);
    s.WaitForExit(10);
  }
}

}  // namespace
}  // namespace sferon::test
