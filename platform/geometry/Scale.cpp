// SPDX-License-Identifier: Zlib
#include "geometry/Scale.h"

#include <cmath>

namespace platform {

int ToDevice(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }
int ToLogical(int device, double scale) { return static_cast<int>(std::lround(device / scale)); }

Rect ToDevice(const Rect& r, double scale) {
  return {ToDevice(r.left, scale), ToDevice(r.top, scale), ToDevice(r.width, scale),
          ToDevice(r.height, scale)};
}

Rect ToLogical(const Rect& r, double scale) {
  return {ToLogical(r.left, scale), ToLogical(r.top, scale), ToLogical(r.width, scale),
          ToLogical(r.height, scale)};
}

FrameExtents ToLogical(const FrameExtents& e, double scale) {
  return {ToLogical(e.left, scale), ToLogical(e.right, scale), ToLogical(e.top, scale),
          ToLogical(e.bottom, scale)};
}

int PointToLogical(int device, double scale) { return static_cast<int>(std::floor(device / scale)); }

}  // namespace platform
