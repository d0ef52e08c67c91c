// SPDX-License-Identifier: Zlib
#include "coreapi/PixelFormat.h"

#include <gtest/gtest.h>

namespace {

PIXELFORMATDESCRIPTOR ViewDescriptor() {
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 16;
  return pfd;
}

TEST(PixelFormatTest, ViewsDescriptorAsksForDoubleBufferedRgbWithDepth) {
  EXPECT_EQ(ViewDescriptor().dwFlags, 0x25u);
  const auto r = platform::SurfaceRequestFrom(ViewDescriptor());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->doubleBuffer);
  EXPECT_EQ(r->colorBits, 32);
  EXPECT_EQ(r->depthBits, 16);
  EXPECT_EQ(r->alphaBits, 0);
  EXPECT_EQ(r->stencilBits, 0);
  EXPECT_FALSE(r->stereo);
}

TEST(PixelFormatTest, DescriptorsNoGlWindowCanMeetAreRefused) {
  struct Case {
    const char* what;
    void (*change)(PIXELFORMATDESCRIPTOR&);
  } cases[] = {
      {"wrong size", [](PIXELFORMATDESCRIPTOR& p) { p.nSize = 36; }},
      {"wrong version", [](PIXELFORMATDESCRIPTOR& p) { p.nVersion = 2; }},
      {"no OpenGL", [](PIXELFORMATDESCRIPTOR& p) { p.dwFlags &= ~PFD_SUPPORT_OPENGL; }},
      {"not for a window",
       [](PIXELFORMATDESCRIPTOR& p) { p.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL; }},
      {"colour index", [](PIXELFORMATDESCRIPTOR& p) { p.iPixelType = PFD_TYPE_COLORINDEX; }},
      {"overlay plane", [](PIXELFORMATDESCRIPTOR& p) { p.iLayerType = 1; }},
  };
  for (const Case& c : cases) {
    PIXELFORMATDESCRIPTOR pfd = ViewDescriptor();
    c.change(pfd);
    EXPECT_FALSE(platform::SurfaceRequestFrom(pfd)) << c.what;
  }
}

}  // namespace
