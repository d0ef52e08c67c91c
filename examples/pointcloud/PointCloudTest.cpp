// The point cloud view, tested headless on real OpenGL with Sferon's
// harness: the file read, the points drawn where the camera frames them,
// and a file that is no cloud refused with the line that is not.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sferon/Testing.h>

#include "PointCloudView.h"

using namespace sferon::testing;

const std::filesystem::path kHelix = POINTCLOUD_DIR "/helix.xyz";

TEST(PointCloudTest, TheHelixIsReadAndFramed) {
  std::vector<TCloudPoint> points;
  std::string error;
  ASSERT_TRUE(ReadPointCloud(kHelix, points, error)) << error;
  ASSERT_EQ(points.size(), 240u);
  EXPECT_EQ(points[0].r, 255);
  EXPECT_EQ(points[0].b, 0);

  Harness harness;
  ASSERT_TRUE(harness.Started()) << harness.Error();
  TPointCloudView* view = harness.Create<TPointCloudView>(320, 240);
  view->SetPoints(points);
  EXPECT_EQ(view->GetCaption().str(), "Kamera: R=10, Phi=0, Theta=0, X=0, Y=0");  // 4 radii of 2.5

  // Red points low and blue ones high, all of them inside the window.
  const Image frame = harness.Frame(*view);
  const Rect reds = BoundsOf(frame, {255, 60, 0}, 40), blues = BoundsOf(frame, {0, 60, 255}, 40);
  ASSERT_FALSE(reds.empty());
  ASSERT_FALSE(blues.empty());
  EXPECT_GT(reds.y, blues.y) << "red at the bottom, blue at the top";
  for (const Rect& r : {reds, blues}) {
    EXPECT_GT(r.x, 0);
    EXPECT_GT(r.y, 0);
    EXPECT_LT(r.x + r.width, 320);
    EXPECT_LT(r.y + r.height, 240);
  }

  // The wheel stops at the far limit, where the cloud is still drawn.
  harness.Wheel(*view, 60);
  EXPECT_FLOAT_EQ(view->GetCamera().R, 37.5f);
  EXPECT_FALSE(BoundsOf(harness.Frame(*view), {255, 60, 0}, 40).empty());

  // A drag turns it; ResetCamera brings it back as it was.
  const Image before = harness.Frame(*view);
  harness.Drag(*view, Button::kLeft, {160, 120}, {220, 100});
  const Difference turned = harness.CompareFrameDiffers(*view, before, {16, 20});
  EXPECT_TRUE(turned) << turned.message;
  view->ResetCamera();
  const Comparison home = Compare(harness.Frame(*view), frame, {0, 0});
  EXPECT_TRUE(home) << home.message;
}

TEST(PointCloudTest, WhatIsNoCloudIsRefusedWithWhere) {
  const std::string path = ::testing::TempDir() + "sferon-cloud-test.xyz";
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 2 3\n4 5\n", ":2: not a point: 4 5"},     {"1 2 3 10 20\n", ":1: not a point"},
      {"1 2 3 10 20 300\n", ":1: not a point"},     {"1 2 3 four\n", ":1: not a point"},
      {"# only a comment\n\n", " holds no points"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << c.text;
    std::vector<TCloudPoint> points;
    std::string error;
    EXPECT_FALSE(ReadPointCloud(path, points, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
  std::vector<TCloudPoint> points;
  std::string error;
  std::ofstream(path) << "1 2 3   # white\n\n-1 0.5 2 0 128 255\n";
  ASSERT_TRUE(ReadPointCloud(path, points, error)) << error;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].g, 255);
  EXPECT_EQ(points[1].g, 128);
  std::remove(path.c_str());
  EXPECT_FALSE(ReadPointCloud(path, points, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
