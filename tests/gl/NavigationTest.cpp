// SPDX-License-Identifier: Zlib
// Turning, panning and zooming with the mouse, and the camera caption. The
// input comes through the harness as the backend reports it, so the masks
// and positions the view sees are those the message glue makes.
#include <cmath>
#include <cstdint>

#include "GlFixture.h"

namespace {

using sferon::testing::kCtrl;
using sferon::testing::kShift;
using sferon::testing::Point;

class NavigationTest : public GlTest {
 protected:
  // A raw wheel message, with deltas no backend of ours sends.
  void RawWheel(TestForm1* f, int delta) {
    f->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<std::int16_t>(delta))), 0);
  }
};

TEST_F(NavigationTest, DragsTurnAndPanByTheirScale) {
  struct Case {
    const char* name;
    Button button;
    float phi, theta, x, y;  // committed after the release
  } cases[] = {
      {"left", Button::kLeft, 10, 5, 0, 0},
      {"right", Button::kRight, 0, 0, 50 / 75.0f, -25 / 75.0f},
  };
  for (const Case& c : cases) {
    TestForm1* form = MakeForm();
    harness().Press(*form, c.button, {100, 100});
    EXPECT_FALSE(form->FSpinTimer->Enabled) << "a press stops the spin";
    const int scenes = form->scenes;
    harness().MoveTo(*form, {130, 110});
    harness().MoveTo(*form, {150, 125});
    EXPECT_EQ(form->scenes, scenes + 2) << "each move redraws";
    EXPECT_FLOAT_EQ(form->FDragPhi, c.phi) << c.name;
    EXPECT_FLOAT_EQ(form->FDragTheta, c.theta) << c.name;
    EXPECT_FLOAT_EQ(form->FDragX, c.x) << c.name;
    EXPECT_FLOAT_EQ(form->FDragY, c.y) << c.name;
    harness().Release(*form, c.button);
    EXPECT_EQ(form->scenes, scenes + 2) << "a release does not redraw";
    EXPECT_FLOAT_EQ(form->FPhi, c.phi) << c.name;
    EXPECT_FLOAT_EQ(form->FTheta, c.theta) << c.name;
    EXPECT_FLOAT_EQ(form->FX, c.x) << c.name;
    EXPECT_FLOAT_EQ(form->FY, c.y) << c.name;
    EXPECT_EQ(form->FDragPhi + form->FDragTheta + form->FDragX + form->FDragY, 0.0f);
  }
}

TEST_F(NavigationTest, CommittedAzimuthComesBackIntoRangeAndTheCaptionAlreadyShowsIt) {
  TestForm1* form = MakeForm();
  form->FPhi = 350;
  harness().Press(*form, Button::kLeft, {100, 100});
  harness().MoveTo(*form, {200, 100});
  EXPECT_EQ(CaptionOf(form), "Kamera: R=10, Phi=10, Theta=0, X=0, Y=0");
  harness().Release(*form, Button::kLeft);
  EXPECT_FLOAT_EQ(form->FPhi, 10);
  harness().Press(*form, Button::kLeft, {100, 100});
  harness().MoveTo(*form, {100, 40});  // 12 degrees up from 0
  EXPECT_EQ(CaptionOf(form), "Kamera: R=10, Phi=10, Theta=348, X=0, Y=0");
  harness().Release(*form, Button::kLeft);
  EXPECT_FLOAT_EQ(form->FTheta, 348);
}

TEST_F(NavigationTest, WheelStepsScaleTheDistanceAndShowTheFloatsDigits) {
  TestForm1* form = MakeForm();
  harness().Wheel(*form, 1);
  EXPECT_EQ(form->FR, 11.0f);
  EXPECT_EQ(CaptionOf(form), "Kamera: R=11, Phi=0, Theta=0, X=0, Y=0");
  harness().Wheel(*form, -1);
  EXPECT_EQ(form->FR, 9.9f);
  EXPECT_EQ(CaptionOf(form), "Kamera: R=9.89999961853027, Phi=0, Theta=0, X=0, Y=0");
  RawWheel(form, 1);  // any positive delta is one step
  EXPECT_FLOAT_EQ(form->FR, 9.9f * 1.1f);
  const float r = form->FR;
  const int scenes = form->scenes;
  form->Caption = "unchanged";
  RawWheel(form, 0);
  EXPECT_EQ(form->FR, r) << "a zero delta changes nothing";
  EXPECT_EQ(form->scenes, scenes);
  EXPECT_EQ(CaptionOf(form), "unchanged");
}

TEST_F(NavigationTest, DistanceNeverReachesZeroOrInfinity) {
  for (int direction : {1, -1}) {
    TestForm1* form = MakeForm();
    form->ClientWidth = 40;  // many frames: small ones
    for (int i = 0; i < 3000; ++i) harness().Wheel(*form, direction);
    EXPECT_TRUE(std::isnormal(form->FR)) << direction << ": " << form->FR;
    EXPECT_GT(form->FR, 0.0f);
    const float extreme = form->FR;
    harness().Wheel(*form, -direction);
    EXPECT_NE(form->FR, extreme) << "the camera can come back";
  }
}

TEST_F(NavigationTest, ReleaseKeepsTheLastSamplesSpeedAndSpins) {
  TestForm1* form = MakeForm();
  harness().Press(*form, Button::kLeft, {100, 100});
  EXPECT_EQ(form->FSpinPhi, 0.0f);
  harness().MoveTo(*form, {104, 101});
  harness().MoveTo(*form, {110, 99});
  // The pointer rests, then the button is let go.
  harness().Release(*form, Button::kLeft);
  EXPECT_EQ(form->FSpinPhi, 6.0f);
  EXPECT_EQ(form->FSpinTheta, -2.0f);
  EXPECT_TRUE(form->FSpinTimer->Enabled);
  EXPECT_EQ(form->Damping, 0.0f) << "the demo's spin keeps going";
}

TEST_F(NavigationTest, ClickWithoutMotionAndInertiaOffStartNoSpin) {
  TestForm1* form = MakeForm();
  harness().Press(*form, Button::kLeft, {100, 100});
  harness().Release(*form, Button::kLeft);
  EXPECT_FALSE(form->FSpinTimer->Enabled);
  EXPECT_EQ(form->FPhi, 0.0f);
  EXPECT_EQ(form->FTheta, 0.0f);

  form->Inertia = false;
  for (auto [dx, dy] : {std::pair{0, 7}, std::pair{7, 0}}) {
    harness().Press(*form, Button::kLeft, {100, 100});
    harness().MoveTo(*form, {100 + dx, 100 + dy});
    harness().Release(*form, Button::kLeft);
    EXPECT_FALSE(form->FSpinTimer->Enabled) << dx << "," << dy;
  }
}

TEST_F(NavigationTest, DragsWithModifiersOrSeveralButtonsDoNothing) {
  struct Case {
    const char* name;
    std::vector<Button> held;
    unsigned modifiers;
  } cases[] = {
      {"left with Ctrl", {Button::kLeft}, kCtrl},
      {"left with Shift", {Button::kLeft}, kShift},
      {"right with Shift", {Button::kRight}, kShift},
      {"left and right", {Button::kLeft, Button::kRight}, 0},
      {"middle", {Button::kMiddle}, 0},
      {"no button", {}, 0},
  };
  for (const Case& c : cases) {
    TestForm1* form = MakeForm();
    harness().MoveTo(*form, {100, 100});
    for (Button b : c.held) harness().Press(*form, b, {100, 100});
    const int scenes = form->scenes;
    harness().MoveTo(*form, {180, 160}, c.modifiers);
    EXPECT_EQ(form->FDragPhi + form->FDragTheta + form->FDragX + form->FDragY, 0.0f) << c.name;
    EXPECT_EQ(form->scenes, scenes) << c.name;
    for (Button b : c.held) harness().Release(*form, b);
  }
}

TEST_F(NavigationTest, EachReleaseCommitsOnlyItsOwnOffsets) {
  TestForm1* form = MakeForm();
  harness().Press(*form, Button::kLeft, {100, 100});
  harness().MoveTo(*form, {150, 100});  // turning 10
  harness().Press(*form, Button::kRight, {150, 100});
  harness().MoveTo(*form, {200, 100});  // both held: nothing
  harness().Release(*form, Button::kRight);
  EXPECT_EQ(form->FX, 0.0f) << "no pan was dragged";
  EXPECT_FLOAT_EQ(form->FDragPhi, 10);
  harness().Release(*form, Button::kLeft);
  EXPECT_FLOAT_EQ(form->FPhi, 10);
}

TEST_F(NavigationTest, RightPressStopsASpinAndRightReleaseNeverStartsOne) {
  TestForm1* form = MakeForm();
  EXPECT_TRUE(form->FSpinTimer->Enabled) << "the demo spins from the start";
  harness().Press(*form, Button::kRight, {10, 10});
  EXPECT_FALSE(form->FSpinTimer->Enabled);
  EXPECT_EQ(form->FSpinPhi, 0.0f);
  EXPECT_EQ(form->FSpinTheta, 0.0f);
  harness().MoveTo(*form, {85, 10});
  EXPECT_EQ(CaptionOf(form), "Kamera: R=10, Phi=0, Theta=0, X=1, Y=0");
  harness().Release(*form, Button::kRight);
  EXPECT_FALSE(form->FSpinTimer->Enabled);
  EXPECT_FLOAT_EQ(form->FX, 1);
}

TEST_F(NavigationTest, PositionsLeftOfAndAboveTheClientAreaAreNegative) {
  struct Case {
    Point to;
    float phi, theta;
  } cases[] = {
      {{-1, -1}, -11 / 5.0f, -11 / 5.0f},
      {{-40, 5}, -50 / 5.0f, -5 / 5.0f},
      {{2500, 10}, 2490 / 5.0f, 0},  // right of a window wider than the screen
  };
  for (const Case& c : cases) {
    TestForm1* form = MakeForm();
    harness().Press(*form, Button::kLeft, {10, 10});
    harness().MoveTo(*form, c.to);
    EXPECT_FLOAT_EQ(form->FDragPhi, c.phi) << c.to.x << "," << c.to.y;
    EXPECT_FLOAT_EQ(form->FDragTheta, c.theta) << c.to.x << "," << c.to.y;
    harness().Release(*form, Button::kLeft);
  }
}

// The camera caption under the user's Polish settings, which the program's
// start reads: a decimal comma.
TEST(UserSettingsCaptionTest, PolishSettingsWriteTheFiguresWithADecimalComma) {
  setenv("LC_ALL", "pl_PL.UTF-8", 1);  // make test generates it
  Harness harness;
  unsetenv("LC_ALL");
  ASSERT_TRUE(harness.Started()) << harness.Error();
  TestForm1* form = harness.Create<TestForm1>(200, 150);
  ASSERT_NE(form, nullptr) << harness.Error();
  harness.Wheel(*form, 1);
  harness.Wheel(*form, 1);
  EXPECT_EQ(form->Caption.operator AnsiString().str(),
            "Kamera: R=12,1000003814697, Phi=0, Theta=0, X=0, Y=0");
}

}  // namespace
