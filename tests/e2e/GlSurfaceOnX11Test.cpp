// SPDX-License-Identifier: Zlib
// GL surfaces on a real X server, made in this process through the
// platform's pixel format calls: each request gets a surface with at least
// the bits it asks for, what is drawn reaches the screen, and a frame drawn
// before the window is first shown is there as it appears. On X11 the
// backend binds GLX itself; asked for EGL (SDL_VIDEO_X11_FORCE_EGL), SDL's
// GL does it, and both must answer a request alike.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "GlWindow.h"
#include "PlatformOnDisplay.h"
#include "XClient.h"
#include "XServer.h"
#include "api/Win32.h"
#include "vcl/Forms.h"

namespace sferon::test {
namespace {

struct Request {
  const char* name;
  DWORD flags;
  BYTE colorBits, alphaBits, depthBits, stencilBits;
};

constexpr Request kRequests[] = {
    {"the view's: double-buffered RGB, 16-bit depth", PFD_DOUBLEBUFFER, 24, 0, 16, 0},
    {"single-buffered, depth and stencil", 0, 24, 0, 24, 8},
    {"double-buffered with alpha", PFD_DOUBLEBUFFER, 32, 8, 24, 0},
};

// The window is cleared to `colour`, the frame finished and swapped.
void DrawColour(HDC dc, Rgb colour) {
  glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glFlush();
  EXPECT_TRUE(SwapBuffers(dc));
}

int GlInteger(GLenum what) {
  GLint value = -1;
  glGetIntegerv(what, &value);
  return value;
}

class GlSurfaceOnX11Test : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (*GetParam())
      setenv("SDL_VIDEO_X11_FORCE_EGL", GetParam(), 1);
    else
      unsetenv("SDL_VIDEO_X11_FORCE_EGL");
    server_ = std::make_unique<XServer>();
    platform_ = std::make_unique<PlatformOnDisplay>(*server_);
    x_ = std::make_unique<XClient>(server_->DisplayName());
  }
  void TearDown() override {
    x_.reset();
    platform_.reset();
    server_.reset();
    unsetenv("SDL_VIDEO_X11_FORCE_EGL");
  }

  static bool SdlBinds() { return *GetParam() != '\0'; }

  // A form of this caption and a 120x80 client area, made a GL window with
  // `pfd`.
  static GlWindow MakeGlForm(const char* caption, const PIXELFORMATDESCRIPTOR& pfd) {
    auto* form = new TForm(Application);
    form->Caption = caption;
    form->ClientWidth = 120;
    form->ClientHeight = 80;
    return MakeGlWindow(form, pfd);
  }
  // The X window of the shown form titled `caption`; 0 after 10 s.
  WindowId WaitForShown(const std::string& caption) {
    return x_->WaitForWindow(
        [&](WindowId w) { return x_->Viewable(w) && x_->GetTitle(w).value_or("") == caption; }, 10);
  }
  // The colour in the middle of the window as the screen shows it.
  std::optional<Rgb> MiddleOf(WindowId window) {
    const std::optional<Image> picture = x_->CaptureWindow(window);
    if (!picture || picture->empty()) return std::nullopt;
    return picture->pixel(picture->width / 2, picture->height / 2);
  }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<PlatformOnDisplay> platform_;
  std::unique_ptr<XClient> x_;
};

TEST_P(GlSurfaceOnX11Test, EachRequestGetsItsBitsAndItsPictureReachesTheScreen) {
  int shade = 0;
  for (const Request& r : kRequests) {
    SCOPED_TRACE(r.name);
    const std::string caption = "GL surface " + std::to_string(++shade);
    const auto [form, dc, context] = MakeGlForm(
        caption.c_str(), WindowPixelFormat(r.flags, r.colorBits, r.depthBits, r.alphaBits, r.stencilBits));
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));

    EXPECT_GE(GlInteger(GL_RED_BITS), 8);
    EXPECT_GE(GlInteger(GL_ALPHA_BITS), r.alphaBits);
    EXPECT_GE(GlInteger(GL_DEPTH_BITS), r.depthBits);
    EXPECT_GE(GlInteger(GL_STENCIL_BITS), r.stencilBits);
    GLboolean doubled = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubled);
    if (r.flags & PFD_DOUBLEBUFFER) {
      EXPECT_TRUE(doubled);
    }
    // Who binds: SDL's GL knows of a current context only where it does.
    EXPECT_EQ(SDL_GL_GetCurrentContext() != nullptr, SdlBinds());

    form->Show();
    const WindowId window = WaitForShown(caption);
    ASSERT_NE(window, 0u);
    // A colour of this request's own, so that a picture left by the one
    // before cannot pass for it.
    const Rgb colour{static_cast<uint8_t>(60 * shade), 200, static_cast<uint8_t>(250 - 60 * shade)};
    const bool shown = PlatformOnDisplay::HandleMessagesUntil([&] {
      wglMakeCurrent(dc, context);
      DrawColour(dc, colour);
      return MiddleOf(window) == colour;
    });
    EXPECT_TRUE(shown) << "the window never showed the colour drawn";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    wglMakeCurrent(nullptr, nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
    delete form;
  }
}

// The X server keeps nothing of a window that is not mapped: a frame drawn
// before the first show is presented as the window is mapped, so that the
// window appears with it, before any paint is handled.
TEST_P(GlSurfaceOnX11Test, AFrameDrawnBeforeTheFirstShowIsThereAsTheWindowAppears) {
  const char* caption = "drawn before it was shown";
  const auto [form, dc, context] = MakeGlForm(caption, WindowPixelFormat(PFD_DOUBLEBUFFER, 24, 0));
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  const Rgb colour{40, 180, 90};
  DrawColour(dc, colour);

  form->Show();  // no message is handled from here on
  const WindowId window = WaitForShown(caption);
  ASSERT_NE(window, 0u);
  const std::optional<Rgb> middle = MiddleOf(window);
  ASSERT_TRUE(middle) << "no picture of the window";
  EXPECT_EQ(*middle, colour);

  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context);
  delete form;
}

// The visual chosen for a GL window is that window's alone: a window made
// after it without GL (a message box) has the visual such a window had
// before, not the GL window's (which may have an alpha channel that a
// compositor would show through).
TEST_P(GlSurfaceOnX11Test, AWindowMadeAfterAGlWindowHasTheVisualOfOneWithoutGl) {
  const auto shownWithoutGl = [&](const char* caption) {
    auto* plain = new TForm(Application);
    plain->Caption = caption;
    plain->Show();
    const WindowId window = WaitForShown(caption);
    EXPECT_NE(window, 0u) << caption;
    const unsigned long visual = x_->VisualOf(window);
    delete plain;
    return visual;
  };
  const unsigned long before = shownWithoutGl("before GL");
  ASSERT_NE(before, 0u);
  const auto [form, dc, context] = MakeGlForm("with GL", WindowPixelFormat(PFD_DOUBLEBUFFER, 32, 24, 8));
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(shownWithoutGl("after GL"), before);
  wglDeleteContext(context);
  delete form;
}

INSTANTIATE_TEST_SUITE_P(Bindings, GlSurfaceOnX11Test, ::testing::Values("", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param ? "SdlEgl" : "Glx");
                         });

}  // namespace
}  // namespace sferon::test
