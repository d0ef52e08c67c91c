// SPDX-License-Identifier: Zlib
// The harness's backend passes every call on to the window system under it,
// also those the backend seam gives a body of its own (a forwarder that
// forgets one of those still compiles, and the call quietly does the
// default instead).
#include <gtest/gtest.h>

#include <memory>

#include "FaultInjectingBackend.h"
#include "null/NullBackend.h"

namespace {

// A scaled output: twice as many pixels as the client has units.
// And it notes that GL was given up.
class ScaledNullBackend : public platform::NullBackend {
 public:
  platform::Size NativeDrawableSize(HWND id) override {
    const platform::Size client = NativeClientSize(id);
    return {2 * client.width, 2 * client.height};
  }
  void AbandonGl() override { glAbandoned = true; }
  bool glAbandoned = false;
};

TEST(ForwardingBackendTest, PassesOnTheCallsTheSeamHasADefaultFor) {
  auto owned = std::make_unique<ScaledNullBackend>();
  ScaledNullBackend& inner = *owned;
  sferon::testing::FaultInjectingBackend harness(std::move(owned));
  const HWND id = reinterpret_cast<HWND>(0x10);
  platform::WindowGeometry geometry = platform::WindowGeometry::ForFrame({0, 0, 400, 300}, true);
  geometry.Form().SetClientWidth(400);  // given before the first show
  geometry.StartNativeWindow();
  ASSERT_TRUE(harness.CreateNativeWindow(id, geometry, "forwarded"));
  // The client sizes given reach the window system in the window's model.
  ASSERT_EQ(inner.windows[id].geometry, &geometry) << "the model itself, where the reports go";
  EXPECT_TRUE(inner.windows[id].geometry->Native().ClientWidthGiven());
  EXPECT_FALSE(inner.windows[id].geometry->Native().ClientHeightGiven());

  const platform::Size drawable = harness.NativeDrawableSize(id);
  EXPECT_EQ(drawable.width, 800);
  EXPECT_EQ(drawable.height, 600);

  harness.AbandonGl();
  EXPECT_TRUE(inner.glAbandoned) << "a driver that threw is called no more, also under the harness";
}

}  // namespace
