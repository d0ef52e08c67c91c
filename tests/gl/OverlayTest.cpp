// SPDX-License-Identifier: Zlib
// A view that draws over its scene: the overlay hook comes after the scene
// and both sets of axes, in a frame whose matrices it may replace for window
// coordinates, and ShowAxes takes the axes away.
#include "GlFixture.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;
// The overlay's rectangle, in window pixels from the top left: over a part
// of the scene's red square and of its light-blue x axis.
constexpr int kLeft = 28, kTop = 70, kRight = 44, kBottom = 90;

class TOverlayView : public TSferon {
 public:
  static const sferon::FormClass& Class() {
    static const sferon::FormClass cls("TOverlayView", &TSferon::Class());
    return cls;
  }
  explicit TOverlayView(TComponent* owner, const sferon::FormClass& cls = Class()) : TSferon(owner, cls) {
    ClientWidth = kWidth;
    ClientHeight = kHeight;
  }

  int overlays = 0;
  bool matricesAsTheSceneLeftThem = true;

 protected:
  // Moved away from the origin and left so, as the demo's scene does: its
  // axes are drawn there, away from the fixed ones.
  void DrawScene() override {
    glTranslatef(-2, -1, 0);
    glColor3ub(255, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(0.2f, 0.2f, 0);
    glVertex3f(1, 0.2f, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(0.2f, 1, 0);
    glEnd();
    glGetFloatv(GL_MODELVIEW_MATRIX, sceneModelView_);
    glGetFloatv(GL_PROJECTION_MATRIX, sceneProjection_);
  }
  void DrawOverlay() override {
    ++overlays;
    GLfloat modelView[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
      if (modelView[i] != sceneModelView_[i] || projection[i] != sceneProjection_[i])
        matricesAsTheSceneLeftThem = false;

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, ClientWidth, ClientHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glColor3ub(0, 255, 0);
    glRecti(kLeft, kTop, kRight, kBottom);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }

 private:
  GLfloat sceneModelView_[16] = {}, sceneProjection_[16] = {};
};

using OverlayTest = GlTest;

TEST_F(OverlayTest, TheOverlayIsDrawnLastInWindowCoordinates) {
  auto* view = new TOverlayView(Application);
  const int before = view->overlays;
  view->Render();
  EXPECT_EQ(view->overlays, before + 1) << "once a frame";
  EXPECT_TRUE(view->matricesAsTheSceneLeftThem);
  const Frame f(*view);
  ASSERT_EQ(f.Width(), kWidth);
  // Neither the scene nor its axes drew over it, and it is where it was put.
  EXPECT_EQ(f.Count(kGreen, 1, kLeft, kTop, kRight, kBottom), (kRight - kLeft) * (kBottom - kTop));
  EXPECT_EQ(f.Bounds(kGreen, 1), (std::vector<int>{kLeft, kTop, kRight - 1, kBottom - 1}));
  // What it covers is still drawn around it.
  EXPECT_GT(f.Count(kRed), 0);
  EXPECT_GT(f.Count(kLightBlue), 0);
  EXPECT_GT(f.Count(kWhite), 0);
  if (HasFailure()) f.Save("overlay-failure.png");
}

TEST_F(OverlayTest, WithoutAxesNeitherSetIsDrawn) {
  auto* view = new TOverlayView(Application);
  EXPECT_TRUE(view->ShowAxes) << "on by default";
  view->ShowAxes = false;  // redraws at once
  const Frame f(*view);
  EXPECT_EQ(f.Count(kWhite, 30), 0);
  EXPECT_EQ(f.Count(kLightBlue, 30), 0);
  EXPECT_GT(f.Count(kRed), 0) << "the scene is still drawn";
  EXPECT_EQ(f.Count(kGreen, 1), (kRight - kLeft) * (kBottom - kTop)) << "and the overlay";
  view->ShowAxes = true;
  const Frame back(*view);
  EXPECT_GT(back.Count(kWhite), 0);
  EXPECT_GT(back.Count(kLightBlue), 0);
}

TEST_F(OverlayTest, AFormResourceCanTurnTheAxesOff) {
  static const sferon::FormClass off("TOverlayView", &TSferon::Class(),
                                     "object V: TOverlayView\n  ShowAxes = False\nend\n");
  auto* view = new TOverlayView(Application, off);
  EXPECT_FALSE(view->ShowAxes);
  view->Render();
  const Frame f(*view);
  EXPECT_EQ(f.Count(kWhite, 30), 0);
  EXPECT_EQ(f.Count(kLightBlue, 30), 0);

  static const sferon::FormClass bad("TOverlayView", &TSferon::Class(),
                                     "object V: TOverlayView\n  ShowAxes = 1\nend\n");
  try {
    new TOverlayView(Application, bad);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message.str(), "Error reading V.ShowAxes: Invalid property value");
  }
}

}  // namespace
