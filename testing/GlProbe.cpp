// SPDX-License-Identifier: Zlib
#include "GlProbe.h"

#include <GL/gl.h>

#include <algorithm>

#include "core/Backend.h"

namespace sferon::testing {
namespace {

// Not in GL 1.1's header; a 1.1 context answers it with GL_INVALID_ENUM.
constexpr GLenum kMaxRenderbufferSize = 0x84E8;

// An id no window of the program has: the probe runs before the program.
HWND ProbeWindow() {
  static char id;
  return reinterpret_cast<HWND>(&id);
}

// The viewport's limit, and a renderbuffer's where GL has them: a surface
// larger than either is not drawn whole.
void ReadLimits(GlProbe& probe) {
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  probe.maxWidth = viewport[0];
  probe.maxHeight = viewport[1];
  GLint renderbuffer = 0;
  glGetIntegerv(kMaxRenderbufferSize, &renderbuffer);
  if (glGetError() == GL_NO_ERROR && renderbuffer > 0) {
    probe.maxWidth = std::min(probe.maxWidth, renderbuffer);
    probe.maxHeight = std::min(probe.maxHeight, renderbuffer);
  }
}

std::string NoGl(platform::Backend& backend, const std::string& why) {
  return "no OpenGL on the " + std::string(backend.Name()) + " backend: " + why;
}

}  // namespace

GlProbe ProbeGl(platform::Backend& backend) {
  GlProbe probe;
  const HWND window = ProbeWindow();
  platform::WindowGeometry geometry = platform::WindowGeometry::ForFrame({0, 0, 64, 64}, false);
  if (!backend.CreateNativeWindow(window, geometry, "OpenGL probe")) {
    probe.error = "the " + std::string(backend.Name()) + " backend cannot make a window";
    return probe;
  }
  platform::SurfaceRequest request;
  request.doubleBuffer = true;
  request.colorBits = 24;
  request.depthBits = 16;
  const int format = backend.ChoosePixelFormat(window, request);
  HGLRC context = nullptr;
  if (format == 0) {
    probe.error = NoGl(backend, "it has no pixel format for a GL surface (no EGL or no GL driver loads)");
  } else if (!backend.SetPixelFormat(window, format, request)) {
    probe.error = NoGl(backend, "it cannot make a GL surface");
  } else if (!(context = backend.CreateContext(window))) {
    probe.error = NoGl(backend, "it cannot create a GL context");
  } else if (!backend.MakeCurrent(window, context)) {
    probe.error = NoGl(backend, "its GL context cannot be made current");
  } else if (!glGetString(GL_VERSION)) {
    probe.error = NoGl(backend, "its current GL context names no version");
  } else {
    ReadLimits(probe);
    probe.works = probe.maxWidth > 0 && probe.maxHeight > 0;
    if (!probe.works) probe.error = NoGl(backend, "its GL context gives no viewport size");
  }
  if (context) {
    backend.MakeCurrent(nullptr, nullptr);
    backend.DeleteContext(context);
  }
  backend.DestroyNativeWindow(window);
  return probe;
}

}  // namespace sferon::testing
