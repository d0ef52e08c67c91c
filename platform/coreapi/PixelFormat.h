// SPDX-License-Identifier: Zlib
// How a pixel-format descriptor reads as a request for a GL surface.
#pragma once

#include <optional>

#include "api/Win32.h"
#include "core/Backend.h"

namespace platform {

// None when the descriptor is malformed or asks for what no GL window can
// give (no OpenGL, not for a window, colour-index pixels).
std::optional<SurfaceRequest> SurfaceRequestFrom(const PIXELFORMATDESCRIPTOR& pfd);

}  // namespace platform
