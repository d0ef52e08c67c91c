// Pixel formats, buffer swap and the WGL context calls over the backend.
#include "PixelFormat.h"
#include "Runtime.h"
#include "Win32.h"

namespace {

HWND WindowOf(HDC dc) {
  const HWND window = reinterpret_cast<HWND>(dc);
  return dc && platform::Runtime().FormOf(window) ? window : nullptr;
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  const HWND window = WindowOf(dc);
  if (!window || !descriptor) return 0;
  const auto request = platform::SurfaceRequestFrom(*descriptor);
  if (!request) return 0;
  return platform::Runtime().backend->ChoosePixelFormat(window, *request);
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
  const HWND window = WindowOf(dc);
  if (!window || !descriptor || format <= 0) return FALSE;
  const auto request = platform::SurfaceRequestFrom(*descriptor);
  if (!request) return FALSE;
  return platform::Runtime().backend->SetPixelFormat(window, format, *request) ? TRUE : FALSE;
}

BOOL SwapBuffers(HDC dc) {
  const HWND window = WindowOf(dc);
  return window && platform::Runtime().backend->SwapBuffers(window) ? TRUE : FALSE;
}

HGLRC wglCreateContext(HDC dc) {
  const HWND window = WindowOf(dc);
  return window ? platform::Runtime().backend->CreateContext(window) : nullptr;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
  auto& backend = *platform::Runtime().backend;
  if (!context) {
    // Only the release form, with no device context, may pass no context:
    // asking to draw into a window with no context is a failure.
    if (dc) return FALSE;
    if (!backend.MakeCurrent(nullptr, nullptr)) return FALSE;
    platform::Runtime().currentContext = nullptr;
    return TRUE;
  }
  const HWND window = WindowOf(dc);
  if (!window || !backend.MakeCurrent(window, context)) return FALSE;
  platform::Runtime().currentContext = context;
  return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
  if (!context) return FALSE;
  if (!platform::Runtime().backend->DeleteContext(context)) return FALSE;
  if (platform::Runtime().currentContext == context) platform::Runtime().currentContext = nullptr;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return platform::Runtime().currentContext; }

BOOL GetDrawableSize(HDC dc, int* width, int* height) {
  const HWND window = WindowOf(dc);
  if (!window || !width || !height) return FALSE;
  const platform::Size size = platform::Runtime().backend->NativeDrawableSize(window);
  *width = size.width;
  *height = size.height;
  return TRUE;
}
