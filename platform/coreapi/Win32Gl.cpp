// SPDX-License-Identifier: Zlib
// Pixel formats, buffer swap and the WGL context calls over the backend.
#include "api/GlSurface.h"
#include "api/Win32.h"
#include "core/Runtime.h"
#include "coreapi/PixelFormat.h"

namespace {

HWND WindowOf(HDC dc) {
  const HWND window = reinterpret_cast<HWND>(dc);
  return dc && platform::Runtime().HasWindow(window) ? window : nullptr;
}

// A call into the driver as the system's C functions make it: an exception
// from inside it gives GL up (AbandonGl) and the call fails with `failed`.
template <class Call, class Result>
Result IntoTheDriver(Call call, Result failed) {
  try {
    return call();
  } catch (...) {
    platform::AbandonGl();
    return failed;
  }
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  const HWND window = WindowOf(dc);
  if (!window || !descriptor) return 0;
  const auto request = platform::SurfaceRequestFrom(*descriptor);
  if (!request) return 0;
  return IntoTheDriver([&] { return platform::Runtime().TheBackend().ChoosePixelFormat(window, *request); },
                       0);
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
  const HWND window = WindowOf(dc);
  if (!window || !descriptor || format <= 0) return FALSE;
  const auto request = platform::SurfaceRequestFrom(*descriptor);
  if (!request) return FALSE;
  return IntoTheDriver(
             [&] { return platform::Runtime().TheBackend().SetPixelFormat(window, format, *request); }, false)
             ? TRUE
             : FALSE;
}

BOOL SwapBuffers(HDC dc) {
  const HWND window = WindowOf(dc);
  return window && IntoTheDriver([&] { return platform::Runtime().TheBackend().SwapBuffers(window); }, false)
             ? TRUE
             : FALSE;
}

HGLRC wglCreateContext(HDC dc) {
  const HWND window = WindowOf(dc);
  if (!window) return nullptr;
  return IntoTheDriver([&] { return platform::Runtime().TheBackend().CreateContext(window); }, HGLRC{});
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
  auto& backend = platform::Runtime().TheBackend();
  if (!context) {
    // Only the release form, with no device context, may pass no context:
    // asking to draw into a window with no context is a failure.
    if (dc) return FALSE;
    return IntoTheDriver([&] { return backend.MakeCurrent(nullptr, nullptr); }, false) ? TRUE : FALSE;
  }
  const HWND window = WindowOf(dc);
  return window && IntoTheDriver([&] { return backend.MakeCurrent(window, context); }, false) ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC context) {
  return context &&
                 IntoTheDriver([&] { return platform::Runtime().TheBackend().DeleteContext(context); }, false)
             ? TRUE
             : FALSE;
}

// The backend is the one that knows: a context also stops being current when
// its window is destroyed.
HGLRC wglGetCurrentContext() { return platform::Runtime().TheBackend().CurrentContext(); }

void* platform::GlProcAddress(const char* name) {
  if (!name) return nullptr;
  return IntoTheDriver([&] { return platform::Runtime().TheBackend().GlProcAddress(name); },
                       static_cast<void*>(nullptr));
}

void platform::AbandonGl() { platform::Runtime().TheBackend().AbandonGl(); }

BOOL platform::GetDrawableSize(HDC dc, int* width, int* height) {
  const HWND window = WindowOf(dc);
  if (!window || !width || !height) return FALSE;
  const platform::Size size = platform::Runtime().TheBackend().NativeDrawableSize(window);
  *width = size.width;
  *height = size.height;
  return TRUE;
}
