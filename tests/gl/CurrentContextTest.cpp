// SPDX-License-Identifier: Zlib
// Which GL context wglGetCurrentContext reports, through making current,
// releasing, deleting and the end of windows: a view that asks before it
// draws must never be told of a context that is gone.
#include "GlFixture.h"
#include "GlWindow.h"

namespace {

using sferon::test::GlWindow;

class CurrentContextTest : public GlTest {
 protected:
  GlWindow MakeGlWindow() {
    return sferon::test::MakeGlWindow(new TForm(Application),
                                      sferon::test::WindowPixelFormat(PFD_DOUBLEBUFFER, 24, 16));
  }
};

TEST_F(CurrentContextTest, FollowsMakingCurrentReleasingAndDeleting) {
  const GlWindow a = MakeGlWindow(), b = MakeGlWindow();
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "a new context is not current";
  ASSERT_TRUE(wglMakeCurrent(a.dc, a.context));
  EXPECT_EQ(wglGetCurrentContext(), a.context);
  EXPECT_FALSE(wglMakeCurrent(b.dc, nullptr)) << "a window with no context";
  EXPECT_EQ(wglGetCurrentContext(), a.context) << "a failed call changes nothing";
  ASSERT_TRUE(wglMakeCurrent(b.dc, b.context));
  EXPECT_EQ(wglGetCurrentContext(), b.context);
  const HGLRC third = wglCreateContext(a.dc);
  EXPECT_EQ(wglGetCurrentContext(), b.context) << "making a context leaves the current one current";
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  ASSERT_TRUE(wglMakeCurrent(a.dc, third));
  EXPECT_TRUE(wglDeleteContext(third));
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "deleted while current";
}

// A window's contexts die with it, and so does drawing into it.
TEST_F(CurrentContextTest, EndsWithTheWindowItDrawsIntoOrWasMadeFor) {
  struct Case {
    const char* what;
    bool drawIntoB;  // else into A
    bool destroyA;   // else B
    bool stillCurrent;
  } cases[] = {
      {"into its own window, which is destroyed", false, true, false},
      {"into another window, which is destroyed", true, false, false},
      {"into another window, its own destroyed", true, true, false},
      {"into its own window, another destroyed", false, false, true},
  };
  for (const Case& c : cases) {
    const GlWindow a = MakeGlWindow(), b = MakeGlWindow();
    ASSERT_TRUE(wglMakeCurrent(c.drawIntoB ? b.dc : a.dc, a.context)) << c.what;
    delete (c.destroyA ? a.form : b.form);
    EXPECT_EQ(wglGetCurrentContext(), c.stillCurrent ? a.context : nullptr) << c.what;
    if (c.stillCurrent) {
      EXPECT_TRUE(SwapBuffers(a.dc)) << c.what;
    }
    wglMakeCurrent(nullptr, nullptr);
    delete (c.destroyA ? b.form : a.form);
  }
}

}  // namespace
