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

#include "PlatformOnDisplay.h"
#include "XClient.h"
#include "XServer.h"
#include "vcl/Forms.h"
#include "win32/Win32.h"

namespace sferon::test {
namespace {

struct Request {
  const char* name;
  DWORD flags;
  BYTE colorBits, alphaBits, depthBits, stencilBits;
};

constexpr DWORD kWindowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
constexpr Request kRequests[] = {
    {"the view's: double-buffered RGB, 16-bit depth", kWindowGl | PFD_DOUBLEBUFFER, 24, 0, 16, 0},
    {"single-buffered, depth and stencil", kWindowGl, 24, 0, 24, 8},
    {"double-buffered with alpha", kWindowGl | PFD_DOUBLEBUFFER, 32, 8, 24, 0},
};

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

  std::unique_ptr<XServer> server_;
  std::unique_ptr<PlatformOnDisplay> platform_;
  std::unique_ptr<XClient> x_;
};

TEST_P(GlSurfaceOnX11Test, EachRequestGetsItsBitsAndItsPictureReachesTheScreen) {
  int shade = 0;
  for (const Request& r : kRequests) {
    SCOPED_TRACE(r.name);
    auto* form = new TForm(Application);
    form->Caption = ("GL surface " + std::to_string(++shade)).c_str();
    form->ClientWidth = 120;
    form->ClientHeight = 80;
    const HDC dc = GetDC(form->Handle);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = r.flags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = r.colorBits;
    pfd.cAlphaBits = r.alphaBits;
    pfd.cDepthBits = r.depthBits;
    pfd.cStencilBits = r.stencilBits;
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    const HGLRC context = wglCreateContext(dc);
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
    const std::string caption = form->Caption.operator AnsiString().str();
    const WindowId window = x_->WaitForWindow(
        [&](WindowId w) { return x_->Viewable(w) && x_->GetTitle(w).value_or("") == caption; }, 10);
    ASSERT_NE(window, 0u);
    // A colour of this request's own, so that a picture left by the one
    // before cannot pass for it.
    const Rgb colour{static_cast<uint8_t>(60 * shade), 200, static_cast<uint8_t>(250 - 60 * shade)};
    const bool shown = PlatformOnDisplay::HandleMessagesUntil([&] {
      wglMakeCurrent(dc, context);
      glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      glFlush();
      SwapBuffers(dc);
      const std::optional<Image> picture = x_->CaptureWindow(window);
      return picture && !picture->empty() &&
             picture->pixel(picture->width / 2, picture->height / 2) == colour;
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
  auto* form = new TForm(Application);
  form->Caption = "drawn before it was shown";
  form->ClientWidth = 120;
  form->ClientHeight = 80;
  const HDC dc = GetDC(form->Handle);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = kWindowGl | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  const int format = ChoosePixelFormat(dc, &pfd);
  ASSERT_GT(format, 0);
  ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
  const HGLRC context = wglCreateContext(dc);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  const Rgb colour{40, 180, 90};
  glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFlush();
  ASSERT_TRUE(SwapBuffers(dc));

  form->Show();  // no message is handled from here on
  const WindowId window = x_->WaitForWindow(
      [&](WindowId w) {
        return x_->Viewable(w) && x_->GetTitle(w).value_or("") == "drawn before it was shown";
      },
      10);
  ASSERT_NE(window, 0u);
  const std::optional<Image> picture = x_->CaptureWindow(window);
  ASSERT_TRUE(picture && !picture->empty());
  EXPECT_EQ(picture->pixel(picture->width / 2, picture->height / 2), colour);

  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context);
  delete form;
}

INSTANTIATE_TEST_SUITE_P(Bindings, GlSurfaceOnX11Test, ::testing::Values("", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param ? "SdlEgl" : "Glx");
                         });

}  // namespace
}  // namespace sferon::test
