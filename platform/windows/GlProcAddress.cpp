// SPDX-License-Identifier: Zlib
// GL function addresses on Windows: wglGetProcAddress knows the driver's
// functions of GL 1.2 and later, but gives null (or, from some drivers, 1,
// 2, 3 or -1) for those of GL 1.1, which opengl32.dll exports itself.
#include "api/GlSurface.h"
#include "api/Win32.h"

void* platform::GlProcAddress(const char* name) {
  if (!name || !wglGetCurrentContext()) return nullptr;
  const auto address = reinterpret_cast<INT_PTR>(wglGetProcAddress(name));
  if (address != 0 && address != 1 && address != 2 && address != 3 && address != -1)
    return reinterpret_cast<void*>(address);
  const HMODULE gl = GetModuleHandleW(L"opengl32.dll");
  return gl ? reinterpret_cast<void*>(GetProcAddress(gl, name)) : nullptr;
}
