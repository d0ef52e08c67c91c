// SPDX-License-Identifier: Zlib
// Setting the camera from a program: which cameras are taken and how, what
// becomes of a drag or a spin under way, and the matrices, worked out with
// no GL at all (the headless backend has none).
#include <cmath>
#include <limits>

#include "OpenView.h"

namespace {

TSferonCamera Camera(float r, float phi, float theta, float x, float y) {
  TSferonCamera c;
  c.R = r, c.Phi = phi, c.Theta = theta, c.X = x, c.Y = y;
  return c;
}

void ExpectCamera(const TSferonCamera& actual, const TSferonCamera& expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.R, expected.R) << what;
  EXPECT_FLOAT_EQ(actual.Phi, expected.Phi) << what;
  EXPECT_FLOAT_EQ(actual.Theta, expected.Theta) << what;
  EXPECT_FLOAT_EQ(actual.X, expected.X) << what;
  EXPECT_FLOAT_EQ(actual.Y, expected.Y) << what;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The README's example: keys that put the camera back, or look from above.
class TKeyedView : public TSferon {
 public:
  explicit TKeyedView(TComponent* Owner) : TSferon(Owner) {
    OnKeyDown = BindMethod(this, &TKeyedView::KeyDown);
  }

  void KeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == 'R') ResetCamera();
    if (Key == 'T') {  // from straight above, the rest as it is
      TSferonCamera camera = GetCamera();
      camera.Theta = 90;
      SetCamera(camera);  // drawn at once
    }
  }

 protected:
  void DrawScene() override {}
};

class CameraApiTest : public NullTest {
 protected:
  // A new view, freed with the application.
  TOpenView& View() { return *new TOpenView(Application); }
};

TEST_F(CameraApiTest, ASetCameraIsTakenWithItsAnglesInRange) {
  const struct {
    const char* name;
    TSferonCamera set, got;
  } cases[] = {
      {"as it is", Camera(4, 30, 45, 1.5f, -2), Camera(4, 30, 45, 1.5f, -2)},
      {"negative angles", Camera(10, -30, -0.5f, 0, 0), Camera(10, 330, 359.5f, 0, 0)},
      {"whole turns", Camera(10, 360, -720, 0, 0), Camera(10, 0, 0, 0, 0)},
      {"many turns", Camera(10, 1e9f, 725, 0, 0), Camera(10, 280, 5, 0, 0)},
      // 360 - 1e-6 has no float of its own below 360: the turn is whole.
      {"a hair below zero", Camera(10, -1e-6f, -1e-6f, 0, 0), Camera(10, 0, 0, 0, 0)},
      {"the largest distance", Camera(std::numeric_limits<float>::max(), 0, 0, -1e30f, 1e30f),
       Camera(std::numeric_limits<float>::max(), 0, 0, -1e30f, 1e30f)},
      {"the smallest normal one", Camera(std::numeric_limits<float>::min(), 0, 0, 0, 0),
       Camera(std::numeric_limits<float>::min(), 0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    TOpenView& view = View();
    EXPECT_TRUE(view.SetCamera(c.set)) << c.name;
    ExpectCamera(view.GetCamera(), c.got, c.name);
    // Kept so, not only shown so: a spin then adds to a small angle.
    EXPECT_FLOAT_EQ(view.FPhi, c.got.Phi) << c.name;
    EXPECT_FLOAT_EQ(view.FTheta, c.got.Theta) << c.name;
    view.ResetCamera();
    ExpectCamera(view.GetCamera(), TSferonCamera(), "reset");
  }
}

TEST_F(CameraApiTest, ACameraWithNoPictureIsRefusedWhole) {
  const struct {
    const char* name;
    TSferonCamera camera;
  } cases[] = {
      {"distance 0", Camera(0, 10, 10, 1, 1)},
      {"distance -0", Camera(-0.0f, 10, 10, 1, 1)},
      {"a negative distance", Camera(-5, 10, 10, 1, 1)},
      {"a subnormal distance", Camera(std::numeric_limits<float>::denorm_min(), 10, 10, 1, 1)},
      {"an infinite distance", Camera(kInf, 10, 10, 1, 1)},
      {"no distance", Camera(kNaN, 10, 10, 1, 1)},
      {"no azimuth", Camera(5, kNaN, 10, 1, 1)},
      {"an infinite elevation", Camera(5, 10, -kInf, 1, 1)},
      {"an infinite pan", Camera(5, 10, 10, kInf, 1)},
      {"no pan", Camera(5, 10, 10, 1, kNaN)},
  };
  const TSferonCamera before = Camera(3, 20, 40, 0.5f, 0.25f);
  for (const auto& c : cases) {
    TOpenView& view = View();
    ASSERT_TRUE(view.SetCamera(before));
    EXPECT_FALSE(view.SetCamera(c.camera)) << c.name;
    ExpectCamera(view.GetCamera(), before, c.name);
  }
}

TEST_F(CameraApiTest, ADragUnderWayGoesOnFromTheCameraSet) {
  struct Button {
    UINT press, release;
    WPARAM held;
  };
  const Button left{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
  const Button right{WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
  const struct {
    const char* name;
    Button button;
    float TSferonCamera::*figure;
    int firstX, firstY, thenX, thenY;  // where the pointer goes from the press at 100, 100
    float drawnBefore, set, drawnAfter;
  } cases[] = {
      // 5 px a degree: 50 px are 10 degrees, 25 px more are 5.
      {"left", left, &TSferonCamera::Phi, 150, 100, 175, 100, 10, 90, 95},
      // 75 px a unit; down the screen is down the scene.
      {"right", right, &TSferonCamera::X, 150, 100, 225, 100, 50 / 75.0f, 3, 4},
      {"right, down", right, &TSferonCamera::Y, 100, 150, 100, 225, -50 / 75.0f, 3, 2},
  };
  for (const auto& c : cases) {
    TOpenView& view = View();
    view.Press(c.button.press, 100, 100);
    view.Move(c.button.held, c.firstX, c.firstY);
    EXPECT_FLOAT_EQ(view.GetCamera().*c.figure, c.drawnBefore) << c.name << ": the drag is drawn";
    TSferonCamera camera;
    camera.*c.figure = c.set;
    ASSERT_TRUE(view.SetCamera(camera));
    EXPECT_FLOAT_EQ(view.GetCamera().*c.figure, c.set) << c.name << ": what the drag added is gone";
    view.Move(c.button.held, c.thenX, c.thenY);
    EXPECT_FLOAT_EQ(view.GetCamera().*c.figure, c.drawnAfter) << c.name << ": counted from the set";
    view.Release(c.button.release);
    EXPECT_FLOAT_EQ(view.GetCamera().*c.figure, c.drawnAfter) << c.name << ": committed";
  }
}

TEST_F(CameraApiTest, ASpinGoesOnTurningTheCameraSet) {
  TOpenView& view = View();
  view.StartSpin(10, 0, 0);  // 1 degree an event
  view.SpinTimerTimer(nullptr);
  ASSERT_TRUE(view.SetCamera(Camera(10, 100, 0, 0, 0)));
  EXPECT_TRUE(view.FSpinTimer->Enabled);
  view.SpinTimerTimer(nullptr);
  EXPECT_FLOAT_EQ(view.GetCamera().Phi, 101);
}

TEST_F(CameraApiTest, TheMatricesNeedNoGlContext) {
  TOpenView& view = View();
  view.ClientWidth = 400;
  view.ClientHeight = 200;
  ASSERT_TRUE(view.SetCamera(Camera(4, 90, 0, 1, 2)));

  // Turned a quarter about y: x goes to -z, z to x; panned; 4 back.
  const TSferonMatrix m = view.GetModelViewMatrix();
  const float modelView[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, -4, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], modelView[i], 1e-7) << "model-view[" << i << "]";

  // 0.1 to each side at the near plane 0.3, half as high; far at 25.
  const TSferonMatrix p = view.GetProjectionMatrix();
  const float projection[16] = {3, 0, 0, 0, 0, 6, 0, 0, 0, 0, -25.3f / 24.7f, -1, 0, 0, -15 / 24.7f, 0};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(p[i], projection[i]) << "projection[" << i << "]";
}

TEST_F(CameraApiTest, TheReadmesKeysSetAndResetTheCamera) {
  auto* view = new TKeyedView(Application);
  TSferonCamera camera;
  camera.R = 5, camera.Phi = 30, camera.X = 1;
  ASSERT_TRUE(view->SetCamera(camera));
  view->Perform(WM_KEYDOWN, 'T', 0);
  ExpectCamera(view->GetCamera(), Camera(5, 30, 90, 1, 0), "T");
  view->Perform(WM_KEYDOWN, 'R', 0);
  ExpectCamera(view->GetCamera(), TSferonCamera(), "R");
}

}  // namespace
