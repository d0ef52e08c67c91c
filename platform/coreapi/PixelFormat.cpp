// SPDX-License-Identifier: Zlib
#include "coreapi/PixelFormat.h"

namespace platform {

std::optional<SurfaceRequest> SurfaceRequestFrom(const PIXELFORMATDESCRIPTOR& pfd) {
  if (pfd.nSize != sizeof(PIXELFORMATDESCRIPTOR) || pfd.nVersion != 1) return std::nullopt;
  if (!(pfd.dwFlags & PFD_SUPPORT_OPENGL) || !(pfd.dwFlags & PFD_DRAW_TO_WINDOW)) return std::nullopt;
  if (pfd.iPixelType != PFD_TYPE_RGBA || pfd.iLayerType != PFD_MAIN_PLANE) return std::nullopt;
  SurfaceRequest r;
  r.doubleBuffer = (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0;
  r.stereo = (pfd.dwFlags & PFD_STEREO) != 0;
  // The colour count includes alpha only when alpha bits are asked for.
  r.colorBits = pfd.cColorBits;
  r.alphaBits = pfd.cAlphaBits;
  r.depthBits = pfd.cDepthBits;
  r.stencilBits = pfd.cStencilBits;
  r.accumBits = pfd.cAccumBits;
  r.auxBuffers = pfd.cAuxBuffers;
  return r;
}

}  // namespace platform
