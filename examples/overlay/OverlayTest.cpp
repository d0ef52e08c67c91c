// The overlay view, tested headless on real OpenGL with Sferon's harness:
// the legend is where its pixels say, at any window size, it follows the
// camera, and the scene under it is drawn as it would be without it.
#include <gtest/gtest.h>

#include <sferon/Testing.h>

#include "OverlayView.h"

using namespace sferon::testing;

constexpr Rgb kBar{255, 220, 0}, kBox{40, 40, 40}, kRed{255, 0, 0};

// The same scene, no overlay.
class TPlainView : public TOverlayView {
 public:
  using TOverlayView::TOverlayView;

 protected:
  void DrawOverlay() override {}
};

TEST(OverlayTest, TheLegendIsInWindowPixelsAtAnySize) {
  Harness harness;
  ASSERT_TRUE(harness.Started()) << harness.Error();
  TOverlayView* view = harness.Create<TOverlayView>(320, 240);
  for (const Point size : {Point{320, 240}, Point{500, 180}, Point{200, 400}}) {
    ASSERT_TRUE(harness.Resize(*view, size.x, size.y)) << harness.Error();
    const Image frame = harness.Frame(*view);
    const Rect bar = BoundsOf(frame, kBar, 8);
    // At distance 10 the bar is half the box: 58 of 116 pixels.
    EXPECT_EQ(bar.x, TOverlayView::kLeft + 2) << size.x;
    EXPECT_EQ(bar.y, TOverlayView::kTop + 2) << size.x;
    EXPECT_EQ(bar.width, 58) << size.x;
    EXPECT_EQ(bar.height, TOverlayView::kHeight - 4) << size.x;
    EXPECT_EQ(frame.pixel(TOverlayView::kLeft, TOverlayView::kTop), kBox) << size.x;
    EXPECT_GT(CountPixelsNear(frame, kRed, 8), 1000u) << size.x;
  }
  harness.Wheel(*view, 8);  // out: 10 x 1.1^8, past 20
  EXPECT_EQ(BoundsOf(harness.Frame(*view), kBar, 8).width, TOverlayView::kWidth - 4);
}

TEST(OverlayTest, TheSceneUnderItIsDrawnAsWithout) {
  Harness harness;
  ASSERT_TRUE(harness.Started()) << harness.Error();
  TOverlayView* view = harness.Create<TOverlayView>(320, 240);
  TPlainView* plain = harness.Create<TPlainView>(320, 240);
  for (TSferon* v : {static_cast<TSferon*>(view), static_cast<TSferon*>(plain)}) {
    harness.Drag(*v, Button::kLeft, {160, 120}, {200, 150});
    v->Render();  // a second frame: drawn after the overlay's state of the first
  }
  const Comparison c = Compare(harness.Frame(*view), harness.Frame(*plain), {0, 0});
  // Only the legend's box differs.
  EXPECT_EQ(c.differing, std::size_t(TOverlayView::kWidth) * TOverlayView::kHeight) << c.message;
  EXPECT_EQ(c.box.x, TOverlayView::kLeft);
  EXPECT_EQ(c.box.y, TOverlayView::kTop);
}
