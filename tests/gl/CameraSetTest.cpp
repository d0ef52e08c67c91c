// SPDX-License-Identifier: Zlib
// Setting the camera from a program, seen on the screen: a set is drawn at
// once, in the same units as the mouse moves the camera.
#include "GlFixture.h"

namespace {

using CameraSetTest = GlTest;

TEST_F(CameraSetTest, ASetIsDrawnAtOnceAndARefusedOneIsNot) {
  TestForm1* form = MakeForm();
  form->Caption = "Mine";
  const Frame start(*form);
  int scenes = form->scenes;

  TSferonCamera turned;
  turned.Phi = 45;
  ASSERT_TRUE(form->SetCamera(turned));
  EXPECT_EQ(form->scenes, scenes + 1);
  EXPECT_GT(sferon::testing::CountDifferingPixels(Frame(*form).Image(), start.Image()), 1000u);
  EXPECT_EQ(CaptionOf(form), "Mine") << "a set writes no caption, ShowInfo or not";

  scenes = form->scenes;
  TSferonCamera none;
  none.R = 0;
  EXPECT_FALSE(form->SetCamera(none));
  EXPECT_EQ(form->scenes, scenes);

  form->ResetCamera();
  EXPECT_EQ(form->scenes, scenes + 1);
  EXPECT_EQ(sferon::testing::CountDifferingPixels(Frame(*form).Image(), start.Image()), 0u);
}

TEST_F(CameraSetTest, ASetCameraLooksLikeTheSameCameraReachedByHand) {
  // 50 and 25 px of left drag are 10 and 5 degrees, 75 px of right drag one
  // unit across and 30 px 0.4 up, a wheel notch away 1.1 times the distance.
  TestForm1* byHand = MakeForm();
  harness().Drag(*byHand, Button::kLeft, {100, 100}, {150, 125});
  harness().Drag(*byHand, Button::kRight, {100, 100}, {175, 70});
  harness().Wheel(*byHand, 1);

  TestForm1* set = MakeForm();
  TSferonCamera camera;
  camera.R = 11, camera.Phi = 10, camera.Theta = 5, camera.X = 1, camera.Y = 0.4f;
  ASSERT_TRUE(set->SetCamera(camera));

  const Frame a(*byHand), b(*set);
  EXPECT_GT(a.Count(kRed), 1000);
  EXPECT_EQ(sferon::testing::CountDifferingPixels(a.Image(), b.Image()), 0u);
  if (HasFailure()) {
    a.Save("camera-by-hand.png");
    b.Save("camera-set.png");
  }
}

TEST_F(CameraSetTest, APerspectiveSetIsDrawnAtOnce) {
  TestForm1* form = MakeForm();
  ASSERT_GT(Frame(*form).Count(kRed), 1000);
  const int scenes = form->scenes;
  TSferonProjection shallow;
  shallow.FarPlane = 5;  // the scene is 10 away
  ASSERT_TRUE(form->SetProjection(shallow));
  EXPECT_EQ(form->scenes, scenes + 1);
  EXPECT_EQ(Frame(*form).Count(kRed), 0);
  EXPECT_EQ(Frame(*form).Count(kWhite), 0) << "the axes are beyond it too";

  TSferonProjection narrow;  // a quarter of the default's angle: the scene fills the window
  narrow.FieldOfView = 10;
  ASSERT_TRUE(form->SetProjection(narrow));
  EXPECT_GT(Frame(*form).Count(kBlack), 0);
  EXPECT_EQ(Frame(*form).Count(kBlack, 8, 400, 220, 470, 280), 0) << "the middle is scene, magnified";
}

// Sets its camera in its constructor, as Sferon.h allows.
class TPlacedForm1 : public TestForm1 {
 public:
  explicit TPlacedForm1(TComponent* Owner) : TestForm1(Owner) {
    TSferonCamera camera;
    camera.R = 6, camera.Phi = 30, camera.Theta = 20;
    SetCamera(camera);
  }
};

TEST_F(CameraSetTest, ACameraSetInTheConstructorIsTheFirstFrames) {
  TPlacedForm1* placed = harness().Create<TPlacedForm1>(870, 500);
  TestForm1* later = MakeForm();
  TSferonCamera camera;
  camera.R = 6, camera.Phi = 30, camera.Theta = 20;
  ASSERT_TRUE(later->SetCamera(camera));
  const Frame a(*placed), b(*later);
  EXPECT_GT(a.Count(kRed), 1000);
  EXPECT_EQ(sferon::testing::CountDifferingPixels(a.Image(), b.Image()), 0u);
}

}  // namespace
