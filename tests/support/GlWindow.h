// SPDX-License-Identifier: Zlib
// A form made into a GL window as a program makes one: a pixel format
// chosen and set on its device context, and a context made for it, not
// yet current.
#pragma once

#include <gtest/gtest.h>

#include "api/Win32.h"
#include "vcl/Forms.h"

namespace sferon::test {

// RGBA, drawn into a window with OpenGL, with these flags and least sizes.
inline PIXELFORMATDESCRIPTOR WindowPixelFormat(DWORD flags, BYTE colorBits, BYTE depthBits,
                                               BYTE alphaBits = 0, BYTE stencilBits = 0) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | flags;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = colorBits;
  pfd.cAlphaBits = alphaBits;
  pfd.cDepthBits = depthBits;
  pfd.cStencilBits = stencilBits;
  return pfd;
}

struct GlWindow {
  TForm* form;
  HDC dc;
  HGLRC context;  // made for this window; null where a step failed
};

// Each step is expected to succeed.
inline GlWindow MakeGlWindow(TForm* form, const PIXELFORMATDESCRIPTOR& pfd) {
  const HDC dc = GetDC(form->Handle);
  const int format = ChoosePixelFormat(dc, &pfd);
  EXPECT_GT(format, 0);
  const bool set = format > 0 && SetPixelFormat(dc, format, &pfd);
  EXPECT_TRUE(set);
  const HGLRC context = set ? wglCreateContext(dc) : nullptr;
  EXPECT_NE(context, nullptr);
  return {form, dc, context};
}

}  // namespace sferon::test
