// SPDX-License-Identifier: Zlib
// The about box's frame, title bar and borders included, centred on its
// owner's frame to the pixel: also under twm, which says nothing of the
// frame it puts around a window (the box is measured once it is mapped)
// and puts the client, not the frame, where a move of a mapped window asks
// (the box is moved once more by as much). openbox tells the frame before
// the map, and no manager frames nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "Desktops.h"
#include "ProgramSession.h"

namespace sferon::test {
namespace {

class BoxFrameCentredTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(BoxFrameCentredTest, OnItsOwnersFrameToThePixel) {
  const Desktop& desktop = GetParam();
  const std::unique_ptr<ProgramSession> s = ProgramSession::On(desktop);
  s->Start();
  if (HasFatalFailure()) return;
  const auto owner = s->Frame();
  ASSERT_TRUE(owner) << s->Diagnostics();
  s->PointerTo(owner->x + 20, owner->y + owner->height - 20);
  ASSERT_TRUE(WaitUntil([&] { return s->WindowFocused(); }, 5)) << s->Diagnostics();
  s->TypeUntil(
      "F1", [&] { return s->BoxShown() || !s->Program().IsRunning(); }, 20);
  ASSERT_TRUE(s->BoxShown()) << s->Diagnostics();
  // Twice the centres, so that an odd size is not rounded.
  const auto centred = [&](const Rect& box) {
    return std::abs(2 * box.x + box.width - (2 * owner->x + owner->width)) <= 1 &&
           std::abs(2 * box.y + box.height - (2 * owner->y + owner->height)) <= 1;
  };
  const std::optional<Rect> box = s->WaitForBoxFrame(centred);
  ASSERT_TRUE(box) << s->Diagnostics();
  std::printf("%s: box frame %dx%d at %d,%d over a window frame %dx%d at %d,%d\n", desktop.name, box->width,
              box->height, box->x, box->y, owner->width, owner->height, owner->x, owner->y);
  EXPECT_NEAR(2 * box->x + box->width, 2 * owner->x + owner->width, 1) << s->Diagnostics();
  EXPECT_NEAR(2 * box->y + box->height, 2 * owner->y + owner->height, 1);
  s->TapKey("Escape");
}

INSTANTIATE_TEST_SUITE_P(Desktops, BoxFrameCentredTest,
                         ::testing::ValuesIn(DesktopsNamed({"no_manager", "openbox", "twm"})),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sferon::test
