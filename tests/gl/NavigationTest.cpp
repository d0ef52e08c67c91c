// Turning, panning and zooming with the mouse, and the camera caption.
#include <cmath>

#include "GlFixture.h"

namespace {

class NavigationTest : public GlTest {
 protected:
  TestForm1* Form() {
    TestForm1* form = MakeForm();
    Application->MainForm = form;
    return form;
  }
  void Press(TestForm1* f, UINT message, int x, int y) {
    f->Perform(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, platform::PositionLParam(x, y));
  }
  void Move(TestForm1* f, WPARAM keys, int x, int y) {
    f->Perform(WM_MOUSEMOVE, keys, platform::PositionLParam(x, y));
  }
  void Wheel(TestForm1* f, int delta) {
    f->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<std::int16_t>(delta))), 0);
  }
};

TEST_F(NavigationTest, DragsTurnAndPanByTheirScale) {
  struct Case {
    const char* name;
    UINT down, up;
    WPARAM keys;
    float phi, theta, x, y;  // committed after the release
  } cases[] = {
      {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 10, 5, 0, 0},
      {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0, 0, 50 / 75.0f, -25 / 75.0f},
  };
  for (const Case& c : cases) {
    TestForm1* form = Form();
    Press(form, c.down, 100, 100);
    EXPECT_FALSE(form->FSpinTimer->Enabled) << "a press stops the spin";
    const int scenes = form->scenes;
    Move(form, c.keys, 130, 110);
    Move(form, c.keys, 150, 125);
    EXPECT_EQ(form->scenes, scenes + 2) << "each move redraws";
    EXPECT_FLOAT_EQ(form->FDragPhi, c.phi) << c.name;
    EXPECT_FLOAT_EQ(form->FDragTheta, c.theta) << c.name;
    EXPECT_FLOAT_EQ(form->FDragX, c.x) << c.name;
    EXPECT_FLOAT_EQ(form->FDragY, c.y) << c.name;
    form->Perform(c.up, 0, platform::PositionLParam(150, 125));
    EXPECT_EQ(form->scenes, scenes + 2) << "a release does not redraw";
    EXPECT_FLOAT_EQ(form->FPhi, c.phi) << c.name;
    EXPECT_FLOAT_EQ(form->FTheta, c.theta) << c.name;
    EXPECT_FLOAT_EQ(form->FX, c.x) << c.name;
    EXPECT_FLOAT_EQ(form->FY, c.y) << c.name;
    EXPECT_EQ(form->FDragPhi + form->FDragTheta + form->FDragX + form->FDragY, 0.0f);
    delete form;
  }
}

TEST_F(NavigationTest, CommittedAzimuthComesBackIntoRangeAndTheCaptionAlreadyShowsIt) {
  TestForm1* form = Form();
  form->FPhi = 350;
  Press(form, WM_LBUTTONDOWN, 100, 100);
  Move(form, MK_LBUTTON, 200, 100);
  EXPECT_EQ(CaptionOf(form), "Kamera: R=10, Phi=10, Theta=0, X=0, Y=0");
  form->Perform(WM_LBUTTONUP, 0, 0);
  EXPECT_FLOAT_EQ(form->FPhi, 10);
  Press(form, WM_LBUTTONDOWN, 100, 100);
  Move(form, MK_LBUTTON, 100, 40);  // 12 degrees up from 0
  EXPECT_EQ(CaptionOf(form), "Kamera: R=10, Phi=10, Theta=348, X=0, Y=0");
  form->Perform(WM_LBUTTONUP, 0, 0);
  EXPECT_FLOAT_EQ(form->FTheta, 348);
}

TEST_F(NavigationTest, WheelStepsScaleTheDistanceAndShowTheFloatsDigits) {
  TestForm1* form = Form();
  Wheel(form, 120);
  EXPECT_EQ(form->FR, 11.0f);
  EXPECT_EQ(CaptionOf(form), "Kamera: R=11, Phi=0, Theta=0, X=0, Y=0");
  Wheel(form, -120);
  EXPECT_EQ(form->FR, 9.9f);
  EXPECT_EQ(CaptionOf(form), "Kamera: R=9.89999961853027, Phi=0, Theta=0, X=0, Y=0");
  Wheel(form, 1);  // any positive delta is one step
  EXPECT_FLOAT_EQ(form->FR, 9.9f * 1.1f);
  const float r = form->FR;
  const int scenes = form->scenes;
  form->Caption = "unchanged";
  Wheel(form, 0);
  EXPECT_EQ(form->FR, r) << "a zero delta changes nothing";
  EXPECT_EQ(form->scenes, scenes);
  EXPECT_EQ(CaptionOf(form), "unchanged");
}

TEST_F(NavigationTest, DistanceNeverReachesZeroOrInfinity) {
  for (int direction : {120, -120}) {
    TestForm1* form = Form();
    for (int i = 0; i < 3000; ++i) Wheel(form, direction);
    EXPECT_TRUE(std::isnormal(form->FR)) << direction << ": " << form->FR;
    EXPECT_GT(form->FR, 0.0f);
    const float extreme = form->FR;
    Wheel(form, -direction);
    EXPECT_NE(form->FR, extreme) << "the camera can come back";
    delete form;
  }
}

TEST_F(NavigationTest, ReleaseKeepsTheLastSamplesSpeedAndSpins) {
  TestForm1* form = Form();
  Press(form, WM_LBUTTONDOWN, 100, 100);
  EXPECT_EQ(form->FSpinPhi, 0.0f);
  Move(form, MK_LBUTTON, 104, 101);
  Move(form, MK_LBUTTON, 110, 99);
  // The pointer rests, then the button is let go.
  form->Perform(WM_LBUTTONUP, 0, platform::PositionLParam(110, 99));
  EXPECT_EQ(form->FSpinPhi, 6.0f);
  EXPECT_EQ(form->FSpinTheta, -2.0f);
  EXPECT_TRUE(form->FSpinTimer->Enabled);
  EXPECT_EQ(form->Damping, 0.0f) << "the demo's spin keeps going";
}

TEST_F(NavigationTest, ClickWithoutMotionAndInertiaOffStartNoSpin) {
  TestForm1* form = Form();
  Press(form, WM_LBUTTONDOWN, 100, 100);
  form->Perform(WM_LBUTTONUP, 0, platform::PositionLParam(100, 100));
  EXPECT_FALSE(form->FSpinTimer->Enabled);
  EXPECT_EQ(form->FPhi, 0.0f);
  EXPECT_EQ(form->FTheta, 0.0f);

  form->Inertia = false;
  for (auto [dx, dy] : {std::pair{0, 7}, std::pair{7, 0}}) {
    Press(form, WM_LBUTTONDOWN, 100, 100);
    Move(form, MK_LBUTTON, 100 + dx, 100 + dy);
    form->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(form->FSpinTimer->Enabled) << dx << "," << dy;
  }
}

TEST_F(NavigationTest, DragsWithModifiersOrSeveralButtonsDoNothing) {
  for (WPARAM keys : {MK_LBUTTON | MK_CONTROL, MK_LBUTTON | MK_SHIFT, MK_RBUTTON | MK_SHIFT,
                      MK_LBUTTON | MK_RBUTTON, MK_MBUTTON, WPARAM(0)}) {
    TestForm1* form = Form();
    Press(form, WM_LBUTTONDOWN, 100, 100);
    const int scenes = form->scenes;
    Move(form, keys, 180, 160);
    EXPECT_EQ(form->FDragPhi + form->FDragTheta + form->FDragX + form->FDragY, 0.0f) << keys;
    EXPECT_EQ(form->scenes, scenes) << keys;
    delete form;
  }
}

TEST_F(NavigationTest, EachReleaseCommitsOnlyItsOwnOffsets) {
  TestForm1* form = Form();
  Press(form, WM_LBUTTONDOWN, 100, 100);
  Move(form, MK_LBUTTON, 150, 100);  // turning 10
  Press(form, WM_RBUTTONDOWN, 150, 100);
  Move(form, MK_LBUTTON | MK_RBUTTON, 200, 100);  // both held: nothing
  form->Perform(WM_RBUTTONUP, MK_LBUTTON, 0);
  EXPECT_EQ(form->FX, 0.0f) << "no pan was dragged";
  EXPECT_FLOAT_EQ(form->FDragPhi, 10);
  form->Perform(WM_LBUTTONUP, 0, 0);
  EXPECT_FLOAT_EQ(form->FPhi, 10);
}

TEST_F(NavigationTest, RightPressStopsASpinAndRightReleaseNeverStartsOne) {
  TestForm1* form = Form();
  EXPECT_TRUE(form->FSpinTimer->Enabled) << "the demo spins from the start";
  Press(form, WM_RBUTTONDOWN, 10, 10);
  EXPECT_FALSE(form->FSpinTimer->Enabled);
  EXPECT_EQ(form->FSpinPhi, 0.0f);
  EXPECT_EQ(form->FSpinTheta, 0.0f);
  Move(form, MK_RBUTTON, 85, 10);
  EXPECT_EQ(CaptionOf(form), "Kamera: R=10, Phi=0, Theta=0, X=1, Y=0");
  form->Perform(WM_RBUTTONUP, 0, 0);
  EXPECT_FALSE(form->FSpinTimer->Enabled);
  EXPECT_FLOAT_EQ(form->FX, 1);
}

TEST_F(NavigationTest, PositionsLeftOfAndAboveTheClientAreaAreNegative) {
  struct Case {
    int x, y;
    float phi, theta;
  } cases[] = {
      {-1, -1, -11 / 5.0f, -11 / 5.0f},
      {-40, 5, -50 / 5.0f, -5 / 5.0f},
      {2500, 10, 2490 / 5.0f, 0},  // right of a window wider than the screen
  };
  for (const Case& c : cases) {
    TestForm1* form = Form();
    Press(form, WM_LBUTTONDOWN, 10, 10);
    Move(form, MK_LBUTTON, c.x, c.y);
    EXPECT_FLOAT_EQ(form->FDragPhi, c.phi) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(form->FDragTheta, c.theta) << c.x << "," << c.y;
    delete form;
  }
}

}  // namespace
