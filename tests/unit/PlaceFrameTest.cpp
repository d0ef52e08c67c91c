// SPDX-License-Identifier: Zlib
// Where a frame goes among several monitors: measured from the primary
// one's corner, and moved onto the nearest work area when its top edge, the
// title bar, would be on none.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GeometryText.h"
#include "geometry/Placement.h"

namespace {

using platform::Monitors;
using platform::PlaceFrame;
using platform::Rect;

// The primary monitor on the right and higher up, the other one lower on the
// left: the strip above the left one belongs to no monitor.
const Monitors kPrimaryOnTheRight{1280, 0, {{1280, 0, 1600, 1200}, {0, 176, 1280, 1024}}};
const Monitors kOne{0, 0, {{0, 0, 1920, 1080}}};

TEST(PlaceFrameTest, FromThePrimaryMonitorsCornerAndNeverWithTheTitleBarOffEveryMonitor) {
  const struct {
    const char* name;
    Monitors monitors;
    Rect frame;
    Rect expected;
  } cases[] = {
      {"one monitor: as asked", kOne, {193, 169, 870, 500}, {193, 169, 870, 500}},
      {"from the primary's corner", kPrimaryOnTheRight, {193, 169, 870, 500}, {1473, 169, 870, 500}},
      {"on the other monitor, left of the primary",
       kPrimaryOnTheRight,
       {-1000, 300, 400, 300},
       {280, 300, 400, 300}},
      {"in the strip above the lower one: down onto it",
       kPrimaryOnTheRight,
       {-1000, 50, 400, 300},
       {280, 176, 400, 300}},
      {"above every monitor: down onto the nearest",
       kPrimaryOnTheRight,
       {100, -200, 400, 300},
       {1380, 0, 400, 300}},
      {"below every monitor: up, all of it on it", kOne, {100, 2000, 400, 300}, {100, 780, 400, 300}},
      {"its top just below the bottom edge: up", kOne, {100, 1080, 400, 300}, {100, 780, 400, 300}},
      {"right of every monitor: in", kOne, {2500, 100, 400, 300}, {1520, 100, 400, 300}},
      {"its right edge on the left edge: in", kOne, {-400, 100, 400, 300}, {0, 100, 400, 300}},
      {"partly over the edge: left alone", kOne, {1800, 100, 400, 300}, {1800, 100, 400, 300}},
      {"no monitors known: as asked", Monitors{}, {-50, -50, 400, 300}, {-50, -50, 400, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect placed = PlaceFrame(c.frame, c.monitors);
    EXPECT_EQ(Text(placed), Text(c.expected));
    if (placed.left == c.frame.left + c.monitors.originX && placed.top == c.frame.top + c.monitors.originY) {
      const Rect back = platform::FrameOfForm(placed, c.monitors);
      EXPECT_EQ(Text(back), Text(c.frame)) << "the form's place read back";
    }
  }
}

}  // namespace

namespace {

using platform::CentreBox;
using platform::Point;
using platform::Size;

// A message box's frame over the middle of its owner's frame, or of the
// work area when the owner is not on the screen; inside the work area as
// far as it fits.
TEST(CentreBoxTest, OnItsOwnersFrameInsideTheWorkArea) {
  const Rect workArea{0, 0, 1920, 1050};  // a panel below
  const struct {
    const char* name;
    Size box;
    std::optional<Rect> owner;
    Rect area;
    Point corner;
  } cases[] = {
      {"over the owner's frame", {300, 150}, Rect{193, 146, 872, 524}, workArea, {479, 333}},
      {"the owner is not on the screen", {300, 150}, std::nullopt, workArea, {810, 450}},
      {"an owner near the right edge", {300, 150}, Rect{1800, 100, 400, 300}, workArea, {1620, 175}},
      {"an owner below the work area", {300, 150}, Rect{100, 1000, 400, 300}, workArea, {150, 900}},
      {"an owner above and left of it", {300, 150}, Rect{-500, -400, 400, 300}, workArea, {0, 0}},
      {"larger than the work area: its corner", {2000, 1100}, Rect{100, 100, 400, 300}, workArea, {0, 0}},
      {"a second monitor's work area",
       {300, 150},
       Rect{2000, 100, 400, 300},
       Rect{1920, 0, 1280, 1024},
       {2050, 175}},
      {"no work area known: over the owner", {300, 150}, Rect{-500, -400, 400, 300}, Rect{}, {-450, -325}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Point p = CentreBox(c.box, c.owner, c.area);
    EXPECT_EQ(std::to_string(p.x) + "," + std::to_string(p.y),
              std::to_string(c.corner.x) + "," + std::to_string(c.corner.y));
  }
}

}  // namespace

namespace {

// Some managers (twm) put the client where a move of a mapped window says,
// and its frame around it: the frame lands off by its edges and is asked
// for once more, as far off the other way. A frame anywhere else was put
// there by the manager for reasons of its own.
TEST(CentreBoxTest, AFrameThatLandedElsewhereIsAskedForOnceMore) {
  const struct {
    const char* name;
    platform::Point asked, landed;
    platform::FrameExtents edges;
    std::optional<platform::Point> again;
  } cases[] = {
      {"where asked (ICCCM's gravity)", {392, 329}, {392, 329}, {2, 2, 2, 2}, std::nullopt},
      {"off by twm's border", {392, 329}, {390, 327}, {2, 2, 2, 2}, platform::Point{394, 331}},
      {"off by a title bar and borders", {392, 329}, {387, 306}, {5, 5, 23, 5}, platform::Point{397, 352}},
      // kwin_x11 puts the frame it has just made where the client was before
      // it takes the move asked right after the map.
      {"the manager's own place, seen first", {394, 310}, {394, 331}, {0, 0, 41, 0}, std::nullopt},
      {"no edges", {392, 329}, {392, 329}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto again = platform::MoveAgainFor(c.asked, c.landed, c.edges);
    ASSERT_EQ(again.has_value(), c.again.has_value());
    if (again) {
      EXPECT_EQ(again->x, c.again->x);
      EXPECT_EQ(again->y, c.again->y);
    }
  }
}

}  // namespace
