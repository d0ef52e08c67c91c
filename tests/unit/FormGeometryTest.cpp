// SPDX-License-Identifier: Zlib
// A form's figures (Left, Top, Width, Height, ClientWidth, ClientHeight)
// from what the program sets and the window system reports: a client size
// set before any borders were measured is the client's, one set while
// minimized goes by the borders measured before, and a form without a place
// of its own is where the window system put it.
#include "GeometryText.h"
#include "geometry/FormGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::FormGeometry;
using platform::Rect;
using platform::Size;
using platform::WindowState;

// A manager's borders: 4 on the left and right, a title bar and the bottom
// edge of 28 together.
constexpr Size kBorders{8, 28};

Rect Framed(const Rect& at, Size client) {
  return {at.left, at.top, client.width + kBorders.width, client.height + kBorders.height};
}

TEST(FormGeometryTest, AClientSizeIsTheFramesLessTheBordersLastMeasured) {
  const struct {
    const char* name;
    std::function<void(FormGeometry&)> before;  // what happened before ClientWidth = 400
    Rect frame;                                 // the frame asked for then
    bool widthGiven;
  } cases[] = {
      {"no window yet: the client's own", [](FormGeometry&) {}, {0, 0, 400, 480}, true},
      {"a window not framed yet",
       [](FormGeometry& g) {
         g.Created({0, 0, 640, 480}, {640, 480});
       },
       {0, 0, 400, 480},
       true},
      {"framed",
       [](FormGeometry& g) {
         g.Measured(Framed({0, 0}, {600, 400}), {600, 400});
       },
       {0, 0, 408, 480},
       false},
      {"minimized after it was framed",
       [](FormGeometry& g) {
         g.Measured(Framed({0, 0}, {600, 400}), {600, 400});
         g.Sized(WindowState::Minimized, {0, 0}, {0, 0, 160, 28});
         g.Measured({0, 0, 160, 28}, {0, 0});  // nothing to measure by
       },
       {0, 0, 408, 480},
       false},
      {"given, then framed",
       [](FormGeometry& g) {
         g.SetClientWidth(300);
         g.Measured(Framed({0, 0}, {300, 480}), {300, 480});
       },
       {0, 0, 408, 480},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormGeometry g;
    c.before(g);
    EXPECT_EQ(Text(g.SetClientWidth(400)), Text(c.frame));
    EXPECT_EQ(g.ClientWidthGiven(), c.widthGiven);
    EXPECT_FALSE(g.ClientHeightGiven());
  }
}

TEST(FormGeometryTest, AFrameSizeSetAfterAClientSizeGivenWins) {
  FormGeometry g;
  g.SetClientWidth(400);
  g.SetClientHeight(300);
  g.SetWidth(500);
  EXPECT_FALSE(g.ClientWidthGiven());
  EXPECT_TRUE(g.ClientHeightGiven());
  g.HoldWithoutWindow();
  EXPECT_EQ(Text(g.Client()), "500x300") << "no borders known: all client";
}

// Where the window system's borders are known before a window is made
// (Win32's AdjustWindowRectEx), the client area without a window is the
// frame less them, but for the sizes given as the client's, and a new
// window's frame grows around those.
TEST(FormGeometryTest, BordersKnownBeforeTheWindowIsMade) {
  const struct {
    const char* name;
    bool widthGiven;
    int width;
    Size client;
    Rect newFrame;
  } cases[] = {
      {"a frame set", false, 500, {484, 441}, {0, 0, 500, 480}},
      {"a client width given", true, 500, {500, 441}, {0, 0, 516, 480}},
      {"a frame narrower than its borders", false, 10, {0, 441}, {0, 0, 10, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormGeometry g;
    if (c.widthGiven)
      g.SetClientWidth(c.width);
    else
      g.SetWidth(c.width);
    g.HoldWithoutWindow({16, 39});
    EXPECT_EQ(Text(g.Client()), Text(c.client));
    EXPECT_EQ(Text(g.FrameForNewWindow({16, 39})), Text(c.newFrame));
  }
}

TEST(FormGeometryTest, AFormWithoutAPlaceIsWhereTheWindowSystemPutIt) {
  const struct {
    const char* name;
    bool placed;  // Left and Top were set
    Rect frame;
  } cases[] = {
      {"no place given", false, {312, 190, 648, 508}},
      {"a place given", true, {10, 20, 648, 508}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormGeometry g;
    if (c.placed) {
      g.SetLeft(10);
      g.SetTop(20);
    }
    EXPECT_EQ(g.PositionGiven(), c.placed);
    g.Created({312, 190, 648, 508}, {640, 480});
    EXPECT_EQ(Text(g.Frame()), Text(c.frame));
    EXPECT_EQ(Text(g.Client()), "640x480");
  }
}

// Reports while minimized leave the frame as it was: it is what the window
// comes back to.
TEST(FormGeometryTest, SizeMoveAndShowReportsUpdateTheFiguresUnlessMinimized) {
  FormGeometry g;
  g.Created({100, 100, 648, 508}, {640, 480});
  g.Measured({100, 100, 648, 508}, {640, 480});
  g.Sized(WindowState::Restored, {700, 400}, {100, 100, 708, 428});
  EXPECT_EQ(Text(g.Frame()), "708x428+100+100");
  EXPECT_EQ(Text(g.Client()), "700x400");
  g.Moved({150, 120, 708, 428}, {700, 400});
  EXPECT_EQ(Text(g.Frame()), "708x428+150+120");

  g.Sized(WindowState::Minimized, {0, 0}, {-32000, -32000, 160, 28});
  EXPECT_EQ(g.State(), WindowState::Minimized);
  EXPECT_EQ(Text(g.Client()), "0x0");
  g.Moved({-32000, -32000, 160, 28}, {0, 0});
  g.Shown({-32000, -32000, 160, 28});
  EXPECT_EQ(Text(g.Frame()), "708x428+150+120");
  EXPECT_EQ(Text(g.SetClientWidth(500)), "508x428+150+120") << "by the borders measured before";

  g.Sized(WindowState::Restored, {500, 400}, {150, 120, 508, 428});
  g.Shown({150, 120, 520, 440});
  EXPECT_EQ(Text(g.Frame()), "520x440+150+120");
  g.WindowGone();
  EXPECT_TRUE(g.SetClientWidth(300).width == 300 && g.ClientWidthGiven()) << "without a window, all client";
}

}  // namespace
