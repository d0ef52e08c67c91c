// The shaded cube, tested headless on real OpenGL with Sferon's harness:
// drawn by its shaders from the view's matrices, it is the picture the
// fixed-function pipeline draws of the same triangles, wherever the mouse
// puts the camera.
#include <gtest/gtest.h>

#include <sferon/Testing.h>

#include "ShaderView.h"

using namespace sferon::testing;

// The same triangles without shaders, placed by the view's GL matrices.
class TFixedView : public TSferon {
 public:
  explicit TFixedView(TComponent* Owner) : TSferon(Owner) { ShowAxes = false; }

 protected:
  void DrawScene() override {
    glBegin(GL_TRIANGLES);
    for (const TShadedVertex& v : CubeTriangles()) {
      glColor3fv(v.colour);
      glVertex3fv(v.position);
    }
    glEnd();
  }
};

TEST(ShaderTest, TheShadersDrawWhatTheFixedPipelineDraws) {
  Harness harness;
  ASSERT_TRUE(harness.Started()) << harness.Error();
  TShaderView* shaded = harness.Create<TShaderView>(320, 240);
  TFixedView* fixed = harness.Create<TFixedView>(320, 240);
  ASSERT_TRUE(shaded->Error().empty()) << shaded->Error();

  const Image start = harness.Frame(*shaded);
  EXPECT_GT(CountPixelsNear(start, {0, 255, 0}, 8), 2000u) << "the front face, green, fills the middle";

  for (TSferon* view : {static_cast<TSferon*>(shaded), static_cast<TSferon*>(fixed)}) {
    harness.Drag(*view, Button::kLeft, {160, 120}, {210, 145});   // 10 and 5 degrees
    harness.Drag(*view, Button::kRight, {160, 120}, {190, 105});  // 0.4 across, 0.2 up
    harness.Wheel(*view, -2);                                     // in, twice
  }
  const Image turned = harness.Frame(*shaded);
  const Comparison same = Compare(turned, harness.Frame(*fixed), {24, 60});
  EXPECT_TRUE(same) << same.message;
  const Difference moved = CompareDiffering(turned, start, {8, 20});
  EXPECT_TRUE(moved) << moved.message;
}
