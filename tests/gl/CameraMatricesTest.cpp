// SPDX-License-Identifier: Zlib
// The camera's matrices as the view works them out, against the ones GL
// holds while the scene is drawn: read back with glGetFloatv in DrawScene,
// at camera states that each exercise a part of the arithmetic.
#include <cctype>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "GlFixture.h"

namespace {

// Reads GL's matrices and asks the view for its own, in the same frame.
class TMatrixView : public TSferon {
 public:
  explicit TMatrixView(TComponent* owner) : TSferon(owner) {}

  int scenes = 0;
  TSferonMatrix glModelView{}, glProjection{}, modelView{}, projection{};

 protected:
  void DrawScene() override {
    ++scenes;
    glGetFloatv(GL_MODELVIEW_MATRIX, glModelView.data());
    glGetFloatv(GL_PROJECTION_MATRIX, glProjection.data());
    modelView = GetModelViewMatrix();
    projection = GetProjectionMatrix();
  }
};

// Element by element, within 4 units in the last place (exact for 0).
// Both are worked out in floats by the same steps; 4 units in the last
// place leave room for a libm whose sine rounds otherwise.
void ExpectEqual(const TSferonMatrix& view, const TSferonMatrix& gl, const char* which) {
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(view[i], gl[i]) << which << "[" << i << "]";
}

TSferonCamera Camera(float r, float phi, float theta, float x, float y) {
  TSferonCamera c;
  c.R = r, c.Phi = phi, c.Theta = theta, c.X = x, c.Y = y;
  return c;
}

struct State {
  const char* name;
  // From a new view at 200 x 150.
  std::function<void(Harness&, TMatrixView&)> reach;
};

void PrintTo(const State& state, std::ostream* out) { *out << state.name; }

const State kStates[] = {
    {"new view", [](Harness&, TMatrixView&) {}},
    {"set: both turns, a pan, a distance",
     [](Harness&, TMatrixView& v) { ASSERT_TRUE(v.SetCamera(Camera(7.5f, 35, -25, 0.6f, -0.4f))); }},
    {"left drag held, its offsets in",
     [](Harness& h, TMatrixView& v) {
       v.SetCamera(Camera(6, 20, 10, 0.3f, 0.2f));
       h.Press(v, Button::kLeft, {50, 50});
       h.DragTo(v, {97, 29});
     }},
    {"right drag held",
     [](Harness& h, TMatrixView& v) {
       v.SetCamera(Camera(6, 200, 300, 0, 0));
       h.Press(v, Button::kRight, {100, 100});
       h.DragTo(v, {40, 170});
     }},
    {"a drag far past one turn",
     [](Harness& h, TMatrixView& v) {
       h.Press(v, Button::kLeft, {0, 0});
       h.DragTo(v, {30000, -20000}, 2);  // 6000 and -4000 degrees, drawn as they are
     }},
    {"wheel steps", [](Harness& h, TMatrixView& v) { h.Wheel(v, -4); }},
    {"a spin",
     [](Harness& h, TMatrixView& v) {
       v.StartSpin(37, 11, 0);
       h.AdvanceTimers(50);
     }},
    {"wider than tall", [](Harness& h, TMatrixView& v) { h.Resize(v, 300, 70); }},
    {"a perspective set, then a resize",
     [](Harness& h, TMatrixView& v) {
       TSferonProjection p;
       p.FieldOfView = 70, p.NearPlane = 0.5, p.FarPlane = 60;
       ASSERT_TRUE(v.SetProjection(p));
       h.Resize(v, 120, 200);
     }},
    {"taller than wide", [](Harness& h, TMatrixView& v) { h.Resize(v, 90, 260); }},
    // The farthest and nearest distances: GLU's normalisation overflows and
    // underflows in floats there, and its matrix no longer turns alike.
    {"farthest",
     [](Harness&, TMatrixView& v) {
       ASSERT_TRUE(v.SetCamera(Camera(std::numeric_limits<float>::max(), 30, 40, 1, 1)));
     }},
    {"nearest",
     [](Harness&, TMatrixView& v) {
       ASSERT_TRUE(v.SetCamera(Camera(std::numeric_limits<float>::min(), 30, 40, 1, 1)));
     }},
};

// One harness a state: a button a state leaves held stays with it.
class CameraMatricesTest : public GlTest, public ::testing::WithParamInterface<State> {};

TEST_P(CameraMatricesTest, EqualWhatGlHoldsWhenTheSceneIsDrawn) {
  const State& state = GetParam();
  TMatrixView* view = harness().Create<TMatrixView>(200, 150);
  state.reach(harness(), *view);
  const int scenes = view->scenes;
  view->Render();
  ASSERT_EQ(view->scenes, scenes + 1) << "drawn";
  ExpectEqual(view->modelView, view->glModelView, "model-view");
  ExpectEqual(view->projection, view->glProjection, "projection");
  // Outside the frame too: the same, for the same state.
  EXPECT_EQ(view->GetModelViewMatrix(), view->modelView);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraMatricesTest, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State>& info) {
                           std::string name;
                           bool upper = true;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) {
                               name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                               upper = false;
                             } else {
                               upper = true;
                             }
                           }
                           return name;
                         });

using CameraProjectionTest = GlTest;

TEST_F(CameraProjectionTest, AnEmptyClientAreaKeepsTheProjectionAsGlDoes) {
  TMatrixView* view = harness().Create<TMatrixView>(240, 120);
  const TSferonMatrix before = view->GetProjectionMatrix();
  platform::DispatchQueuedMessage({view->Handle, WM_SIZE, SIZE_MINIMIZED, 0, 0});
  ASSERT_EQ(view->ClientWidth, 0);
  TSferonMatrix gl{};
  glGetFloatv(GL_PROJECTION_MATRIX, gl.data());
  ExpectEqual(view->GetProjectionMatrix(), gl, "projection");
  EXPECT_EQ(view->GetProjectionMatrix(), before);
}

}  // namespace
