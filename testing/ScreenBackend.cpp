// SPDX-License-Identifier: Zlib
#include "ScreenBackend.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace sferon::testing {
namespace {

// The pixels of `buffer` of the current context's surface, top row first.
// The pack and read settings a view may have changed are put back.
Image ReadPixels(GLenum buffer, platform::Size size) {
  if (size.width <= 0 || size.height <= 0) return {};
  GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0, readBuffer = 0;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
  glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(buffer);
  Image image(size.width, size.height);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
  glReadBuffer(static_cast<GLenum>(readBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
  glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
  // GL's rows go bottom up. (memcpy: this runs for every frame, also in
  // unoptimized builds.)
  const size_t row = static_cast<size_t>(size.width) * 3;
  std::vector<uint8_t> spare(row);
  for (int top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = image.rgb.data() + top * row;
    uint8_t* b = image.rgb.data() + bottom * row;
    std::memcpy(spare.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, spare.data(), row);
  }
  return image;
}

// The buffer drawing goes to now.
GLenum DrawBuffer() {
  GLint buffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &buffer);
  return static_cast<GLenum>(buffer);
}

}  // namespace

ScreenBackend::ScreenBackend(std::unique_ptr<platform::Backend> inner)
    : ForwardingBackend(std::move(inner)) {}

Image ScreenBackend::Screen(HWND id) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !it->second.glSurface) return {};
  Window& w = it->second;
  const platform::Size size = Inner().NativeDrawableSize(id);
  if (!w.doubleBuffered && drawingInto_ == id && Inner().CurrentContext())
    return ReadPixels(DrawBuffer(), size);
  if (w.presented.width != size.width || w.presented.height != size.height) {
    // Nothing presented at this size yet: what the last frame drew, at the
    // surface's corner, on black.
    Image shown(size.width, size.height);
    for (int y = 0; y < std::min(size.height, w.presented.height); ++y)
      for (int x = 0; x < std::min(size.width, w.presented.width); ++x)
        shown.setPixel(x, y, w.presented.pixel(x, y));
    return shown;
  }
  return w.presented;
}

bool ScreenBackend::HasGlSurface(HWND id) const {
  const auto it = windows_.find(id);
  return it != windows_.end() && it->second.glSurface;
}

bool ScreenBackend::CreateNativeWindow(HWND id, platform::WindowGeometry& geometry,
                                       const std::string& titleUtf8) {
  if (!Inner().CreateNativeWindow(id, geometry, titleUtf8)) return false;
  windows_[id] = Window{};
  return true;
}

void ScreenBackend::DestroyNativeWindow(HWND id) {
  Inner().DestroyNativeWindow(id);
  windows_.erase(id);
  if (drawingInto_ == id) drawingInto_ = nullptr;
}

bool ScreenBackend::SetPixelFormat(HWND id, int format, const platform::SurfaceRequest& request) {
  if (!Inner().SetPixelFormat(id, format, request)) return false;
  auto it = windows_.find(id);
  if (it != windows_.end() && !it->second.glSurface) {
    it->second.glSurface = true;
    it->second.doubleBuffered = request.doubleBuffer;
  }
  return true;
}

bool ScreenBackend::MakeCurrent(HWND id, HGLRC context) {
  if (!Inner().MakeCurrent(id, context)) return false;
  drawingInto_ = context ? id : nullptr;
  return true;
}

// The surface's frame, read where a screen would take it from: the front
// buffer after the swap, or, on a surface with a single buffer (which EGL's
// offscreen surfaces always are underneath), the buffer that was drawn.
bool ScreenBackend::SwapBuffers(HWND id) {
  if (!Inner().SwapBuffers(id)) return false;
  auto it = windows_.find(id);
  if (it == windows_.end() || !Inner().CurrentContext() || drawingInto_ != id) return true;
  GLboolean doubleBuffered = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  it->second.presented = ReadPixels(doubleBuffered ? GL_FRONT : DrawBuffer(), Inner().NativeDrawableSize(id));
  return true;
}

}  // namespace sferon::testing
