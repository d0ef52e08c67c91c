// SPDX-License-Identifier: Zlib
// What a program may set of the camera beside the camera itself: the
// perspective, the mouse's scales, limits, the home camera, and the status
// caption on demand. Set nothing and the view moves as it always did.
#include <cmath>
#include <limits>

#include "OpenView.h"
#include "view/CameraMatrices.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TSferonCamera Camera(float r, float phi, float theta, float x = 0, float y = 0) {
  TSferonCamera c;
  c.R = r, c.Phi = phi, c.Theta = theta, c.X = x, c.Y = y;
  return c;
}

class CameraSettingsTest : public NullTest {
 protected:
  // A new view 400 x 200, freed with the application.
  TOpenView& View() {
    auto* view = new TOpenView(Application);
    view->ClientWidth = 400;
    view->ClientHeight = 200;
    return *view;
  }
  static void LeftDrag(TOpenView& view, int dx, int dy) {
    view.Press(WM_LBUTTONDOWN, 100, 100);
    view.Move(MK_LBUTTON, 100 + dx, 100 + dy);
  }
};

TEST_F(CameraSettingsTest, TheDefaultPerspectiveIsTheViewsFrustum) {
  const TSferonProjection p = View().GetProjection();
  EXPECT_DOUBLE_EQ(p.FieldOfView, 2 * std::atan(1.0 / 3) * 180 / 3.14159265358979323846);
  EXPECT_EQ(p.NearPlane, 0.3);
  EXPECT_EQ(p.FarPlane, 25);
  // Worked out from the angle instead, the bounds come within rounding of
  // the ones written out, which the default keeps to the bit.
  TSferonProjection almost = p;
  almost.FarPlane = 25 + 1e-9;
  const view::FrustumBounds a = view::FrustumFor(0.5f, almost), d = view::FrustumFor(0.5f);
  EXPECT_EQ(d.right, 0.1);
  EXPECT_NEAR(a.right, d.right, 1e-15);
  EXPECT_NEAR(a.top, d.top, 1e-15);
}

TEST_F(CameraSettingsTest, ASetPerspectiveIsTheProjectionMatrix) {
  TOpenView& view = View();  // half as high as wide
  TSferonProjection p;
  p.FieldOfView = 90, p.NearPlane = 1, p.FarPlane = 100;
  ASSERT_TRUE(view.SetProjection(p));
  EXPECT_EQ(view.GetProjection().FieldOfView, 90);
  const TSferonMatrix m = view.GetProjectionMatrix();
  // 1 to each side at 1, so 45 degrees each way; half as high: 0.5 up.
  const float expected[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, -101 / 99.0f, -1, 0, 0, -200 / 99.0f, 0};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6) << "projection[" << i << "]";
}

TEST_F(CameraSettingsTest, APerspectiveWithNoFrustumIsRefused) {
  const struct {
    const char* name;
    double fov, nearPlane, farPlane;
  } cases[] = {
      {"no angle", 0, 1, 10},           {"a negative angle", -30, 1, 10},
      {"half a turn", 180, 1, 10},      {"an angle that is no number", kNaN, 1, 10},
      {"near at the eye", 60, 0, 10},   {"near behind it", 60, -1, 10},
      {"no near", 60, kNaN, 10},        {"far at near", 60, 2, 2},
      {"far before near", 60, 2, 1},    {"far infinite", 60, 1, kInf},
      {"far past floats", 60, 1, 1e39},
  };
  for (const auto& c : cases) {
    TOpenView& view = View();
    const TSferonMatrix before = view.GetProjectionMatrix();
    TSferonProjection p;
    p.FieldOfView = c.fov, p.NearPlane = c.nearPlane, p.FarPlane = c.farPlane;
    EXPECT_FALSE(view.SetProjection(p)) << c.name;
    EXPECT_EQ(view.GetProjectionMatrix(), before) << c.name;
    EXPECT_EQ(view.GetProjection().FarPlane, 25) << c.name;
  }
}

TEST_F(CameraSettingsTest, TheMouseMovesTheCameraByTheScalesSet) {
  const struct {
    const char* name;
    TSferonNavigation scales;
    float phi, x, r;  // after 60 px of left drag, 60 px of right drag, a notch away
  } cases[] = {
      {"the defaults", {}, 12, 0.8f, 11},
      {"finer", {10, 30, 0.25}, 6, 2, 12.5f},
      {"the other way", {-5, -75, -0.1}, 360 - 12, -0.8f, 9},
  };
  for (const auto& c : cases) {
    TOpenView& view = View();
    ASSERT_TRUE(view.SetNavigation(c.scales)) << c.name;
    LeftDrag(view, 60, 0);
    view.Release(WM_LBUTTONUP);
    view.FSpinTimer->Enabled = false;
    view.Press(WM_RBUTTONDOWN, 100, 100);
    view.Move(MK_RBUTTON, 160, 100);
    view.Release(WM_RBUTTONUP);
    view.Wheel(120);
    const TSferonCamera got = view.GetCamera();
    EXPECT_FLOAT_EQ(got.Phi, c.phi) << c.name;
    EXPECT_FLOAT_EQ(got.X, c.x) << c.name;
    EXPECT_FLOAT_EQ(got.R, c.r) << c.name;
  }
}

TEST_F(CameraSettingsTest, AThrowSpinsOnAtTheDragsSpeedInDegrees) {
  // 10 px a degree: a last move of 8 px turned 0.8 degrees, which the spin
  // keeps as the 4 px a default drag needs for it.
  TOpenView& view = View();
  TSferonNavigation n;
  n.PixelsPerDegree = 10;
  ASSERT_TRUE(view.SetNavigation(n));
  view.Press(WM_LBUTTONDOWN, 100, 100);
  view.Move(MK_LBUTTON, 120, 100);
  view.Move(MK_LBUTTON, 128, 100);
  EXPECT_FLOAT_EQ(view.FSpinPhi, 4);
}

TEST_F(CameraSettingsTest, ScalesThatCannotMoveTheCameraAreRefused) {
  const TSferonNavigation cases[] = {
      {0, 75, 0.1}, {kNaN, 75, 0.1}, {5, kInf, 0.1}, {5, 0, 0.1},
      {5, 75, 0},   {5, 75, 1},      {5, 75, -1},    {5, 75, kNaN},
  };
  for (const auto& c : cases) {
    TOpenView& view = View();
    EXPECT_FALSE(view.SetNavigation(c)) << c.PixelsPerDegree << " " << c.PixelsPerUnit << " " << c.WheelStep;
    LeftDrag(view, 50, 0);
    EXPECT_FLOAT_EQ(view.GetCamera().Phi, 10) << "the scales stay the defaults";
  }
}

TEST_F(CameraSettingsTest, TheWheelStopsAtTheDistanceLimits) {
  TOpenView& view = View();
  TSferonLimits limits;
  limits.MinR = 2, limits.MaxR = 20;
  ASSERT_TRUE(view.SetLimits(limits));
  for (int i = 0; i < 30; ++i) view.Wheel(120);
  EXPECT_FLOAT_EQ(view.GetCamera().R, 20);
  view.Wheel(-120);
  EXPECT_FLOAT_EQ(view.GetCamera().R, 18) << "and comes back from there";
  for (int i = 0; i < 60; ++i) view.Wheel(-120);
  EXPECT_FLOAT_EQ(view.GetCamera().R, 2);
  ASSERT_TRUE(view.SetCamera(Camera(100, 0, 0)));
  EXPECT_FLOAT_EQ(view.GetCamera().R, 20) << "a set camera too";

  TOpenView& fixed = View();
  limits.MinR = limits.MaxR = 5;
  ASSERT_TRUE(fixed.SetLimits(limits)) << "one distance, which the wheel cannot change";
  fixed.Wheel(120);
  EXPECT_FLOAT_EQ(fixed.GetCamera().R, 5);
}

TEST_F(CameraSettingsTest, TheElevationStaysWithinItsLimits) {
  TSferonLimits limits;
  limits.MinTheta = -90, limits.MaxTheta = 60;
  const struct {
    const char* name;
    int dy;
    float theta;
  } drags[] = {
      {"down past the top", 1000, 60},
      {"up past the bottom", -1000, 270},
      {"within", 100, 20},
  };
  for (const auto& c : drags) {
    TOpenView& view = View();
    ASSERT_TRUE(view.SetLimits(limits));
    LeftDrag(view, 0, c.dy);
    EXPECT_FLOAT_EQ(view.GetCamera().Theta, c.theta) << c.name;
    view.Move(MK_LBUTTON, 100, 150);  // back to 10 degrees from the press
    EXPECT_FLOAT_EQ(view.GetCamera().Theta, 10) << c.name << ": the drag comes back";
  }
  TOpenView& view = View();
  ASSERT_TRUE(view.SetLimits(limits));
  ASSERT_TRUE(view.SetCamera(Camera(10, 0, 120)));
  EXPECT_FLOAT_EQ(view.GetCamera().Theta, 60) << "set past the top";
  ASSERT_TRUE(view.SetCamera(Camera(10, 0, 200)));  // -160: nearer the bottom
  EXPECT_FLOAT_EQ(view.GetCamera().Theta, 270);

  // One limit alone holds as well.
  const struct {
    const char* name;
    float minTheta, maxTheta, set, got;
  } alone[] = {{"a top alone", -180, 60, 120, 60}, {"a bottom alone", -90, 180, 200, 270}};
  for (const auto& c : alone) {
    TOpenView& one = View();
    TSferonLimits limit;
    limit.MinTheta = c.minTheta, limit.MaxTheta = c.maxTheta;
    ASSERT_TRUE(one.SetLimits(limit)) << c.name;
    ASSERT_TRUE(one.SetCamera(Camera(10, 0, c.set))) << c.name;
    EXPECT_FLOAT_EQ(one.GetCamera().Theta, c.got) << c.name;
  }
}

TEST_F(CameraSettingsTest, ASpinStopsTurningAtAnElevationLimit) {
  TOpenView& view = View();
  TSferonLimits limits;
  limits.MinTheta = -45, limits.MaxTheta = 45;
  ASSERT_TRUE(view.SetLimits(limits));
  view.StartSpin(10, 100, 0);  // 1 and 10 degrees an event
  for (int i = 0; i < 10; ++i) view.SpinTimerTimer(nullptr);
  EXPECT_FLOAT_EQ(view.GetCamera().Theta, 45);
  EXPECT_FLOAT_EQ(view.FSpinTheta, 0);
  EXPECT_FLOAT_EQ(view.GetCamera().Phi, 10) << "the other way turns on";
}

TEST_F(CameraSettingsTest, LimitsSetBringTheCameraWithinThem) {
  TOpenView& view = View();
  ASSERT_TRUE(view.SetCamera(Camera(50, 30, 80)));
  TSferonLimits limits;
  limits.MaxR = 15, limits.MinTheta = 0, limits.MaxTheta = 30;
  ASSERT_TRUE(view.SetLimits(limits));
  EXPECT_FLOAT_EQ(view.GetCamera().R, 15);
  EXPECT_FLOAT_EQ(view.GetCamera().Theta, 30);
  EXPECT_FLOAT_EQ(view.GetCamera().Phi, 30);
}

TEST_F(CameraSettingsTest, LimitsWithNoRoomAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const TSferonLimits cases[] = {
      {-1, 10, -180, 180}, {nan, 10, -180, 180}, {inf, inf, -180, 180},
      {5, 4, -180, 180},   {0, nan, -180, 180},  {0, inf, -181, 180},
      {0, inf, 0, 181},    {0, inf, 10, -10},    {0, inf, nan, 10},
  };
  for (const auto& c : cases) {
    TOpenView& view = View();
    ASSERT_TRUE(view.SetCamera(Camera(30, 0, 170)));
    EXPECT_FALSE(view.SetLimits(c)) << c.MinR << " " << c.MaxR << " " << c.MinTheta << " " << c.MaxTheta;
    EXPECT_FLOAT_EQ(view.GetCamera().R, 30);
    EXPECT_FLOAT_EQ(view.GetCamera().Theta, 170);
  }
}

TEST_F(CameraSettingsTest, ResetGoesBackToTheHomeCamera) {
  TOpenView& view = View();
  EXPECT_FLOAT_EQ(view.GetHomeCamera().R, 10) << "a new view's home";
  ASSERT_TRUE(view.SetHomeCamera(Camera(4, 30, 20, 1, -1)));
  EXPECT_FLOAT_EQ(view.GetCamera().R, 10) << "setting the home moves nothing";
  ASSERT_TRUE(view.SetCamera(Camera(8, 90, 90)));
  view.ResetCamera();
  const TSferonCamera c = view.GetCamera();
  EXPECT_FLOAT_EQ(c.R, 4);
  EXPECT_FLOAT_EQ(c.Phi, 30);
  EXPECT_FLOAT_EQ(c.Theta, 20);
  EXPECT_FLOAT_EQ(c.X, 1);
  EXPECT_FLOAT_EQ(c.Y, -1);
  EXPECT_FALSE(view.SetHomeCamera(Camera(0, 0, 0)));
  EXPECT_FALSE(view.SetHomeCamera(Camera(5, static_cast<float>(kNaN), 0)));
  EXPECT_FLOAT_EQ(view.GetHomeCamera().R, 4);
}

TEST_F(CameraSettingsTest, TheCameraStatusIsWrittenOnDemand) {
  TOpenView& view = View();
  ASSERT_FALSE(view.ShowInfo);
  ASSERT_TRUE(view.SetCamera(Camera(4, 30, 45, 1.5f, -2)));
  view.Caption = "Mine";
  view.ShowCameraStatus();
  EXPECT_EQ(view.CaptionText(), "Kamera: R=4, Phi=30, Theta=45, X=1.5, Y=-2");
}

// A view that sets its camera and perspective in its constructor, as
// Sferon.h allows.
class TPlacedView : public TSferon {
 public:
  explicit TPlacedView(TComponent* Owner) : TSferon(Owner) {
    SetCamera(Camera(3, 40, 20));
    TSferonProjection p;
    p.FieldOfView = 60;
    SetProjection(p);
  }

 protected:
  void DrawScene() override {}
};

TEST_F(CameraSettingsTest, ACameraSetInTheConstructorIsTheOneStartedWith) {
  auto* view = new TPlacedView(Application);
  EXPECT_FLOAT_EQ(view->GetCamera().R, 3);
  EXPECT_FLOAT_EQ(view->GetCamera().Phi, 40);
  EXPECT_EQ(view->GetProjection().FieldOfView, 60);
}

}  // namespace
