// SPDX-License-Identifier: Zlib
// GL's matrix calls worked out in floats (matrix/FloatMatrices.h), against
// what the system's GL and GLU make of the same calls: each on a matrix
// already on the stack, so that the multiplication is in it too. The view's
// camera uses some of them (CameraMatricesTest); our GL layer on WebGL uses
// them all, and this is where they meet a real GL.
#include <cctype>
#include <functional>
#include <ios>
#include <ostream>
#include <string>

#include "GlFixture.h"
#include "matrix/FloatMatrices.h"

namespace {

namespace m = platform::matrix;

struct Call {
  const char* name;
  std::function<void()> onGl;
  m::Matrix ours;
  // Without a sine, GL's steps are ours to the last bit; a turn's sine GL
  // may round from a double where we take it in floats.
  bool exact = true;
};

void PrintTo(const Call& call, std::ostream* out) { *out << call.name; }

// Neither a turn nor a scale alone: every product term counts.
const m::Matrix kBelow = {0.9f,  0.2f, -0.3f, 0, 0.1f, 1.1f, 0.4f,  0,
                          -0.5f, 0.3f, 0.8f,  0, 1.5f, -2,   0.25f, 1};

const Call kCalls[] = {
    {"translate", [] { glTranslatef(0.3f, -7, 12.5f); }, m::Translation(0.3f, -7, 12.5f)},
    {"scale", [] { glScalef(2, -0.5f, 3); }, m::Scaling(2, -0.5f, 3)},
    {"rotate about y", [] { glRotatef(35, 0, 1, 0); }, m::Rotation(35, 0, 1, 0), false},
    {"rotate about minus x", [] { glRotatef(-125, -1, 0, 0); }, m::Rotation(-125, -1, 0, 0), false},
    {"rotate about z", [] { glRotatef(200, 0, 0, 2); }, m::Rotation(200, 0, 0, 2), false},
    {"rotate about any axis", [] { glRotatef(75, 1, 2, -3); }, m::Rotation(75, 1, 2, -3), false},
    {"frustum", [] { glFrustum(-0.1, 0.2, -0.15, 0.05, 0.3, 25); },
     m::Frustum(-0.1f, 0.2f, -0.15f, 0.05f, 0.3f, 25)},
    {"ortho", [] { glOrtho(-3, 637, 481, 0.5, -1.25, 3); }, m::Ortho(-3, 637, 481, 0.5f, -1.25f, 3)},
    {"look at", [] { gluLookAt(1, 2, 3, -1, 0.5, 2, 0, 0, 1); },
     m::Multiply(m::LookAtTurn({-2, -1.5f, -1}, {0, 0, 1}), m::Translation(-1, -2, -3))},
};

// Runs a call on the model-view stack while a view draws (its context is
// current then), and reads back what GL made of it.
class TCallingView : public TSferon {
 public:
  explicit TCallingView(TComponent* owner) : TSferon(owner) {}

  const Call* call = nullptr;
  bool called = false;
  m::Matrix gl{};

 protected:
  void DrawScene() override {
    if (!call) return;  // drawn when shown, before a call is given
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(kBelow.data());
    call->onGl();
    called = true;
    glGetFloatv(GL_MODELVIEW_MATRIX, gl.data());
    glPopMatrix();
  }
};

class FloatMatricesTest : public GlTest, public ::testing::WithParamInterface<Call> {};

TEST_P(FloatMatricesTest, AsGlMakesThem) {
  const Call& call = GetParam();
  TCallingView* view = harness().Create<TCallingView>(64, 64);
  view->call = &call;
  view->Render();
  ASSERT_TRUE(view->called) << "drawn";
  const m::Matrix ours = m::Multiply(kBelow, call.ours);
  for (int i = 0; i < 16; ++i) {
    if (call.exact)
      EXPECT_EQ(ours[i], view->gl[i]) << "[" << i << "] " << std::hexfloat << ours[i] << " " << view->gl[i];
    else  // within 4 units in the last place
      EXPECT_FLOAT_EQ(ours[i], view->gl[i]) << "[" << i << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, FloatMatricesTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<Call>& info) {
                           std::string name;
                           bool upper = true;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (*c == ' ') {
                               upper = true;
                               continue;
                             }
                             name +=
                                 upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                             upper = false;
                           }
                           return name;
                         });

}  // namespace
