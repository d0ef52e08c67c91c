// SPDX-License-Identifier: Zlib
// Logical units and device pixels. Where nothing scales a window for the
// program (X11), a form's geometry and the positions the program sees stay
// in logical units, while its windows are made that much larger in device
// pixels (the scale is device pixels per logical unit).
#pragma once

#include "geometry/Shapes.h"

namespace platform {

// Lengths and places, rounded to the nearest whole unit.
int ToDevice(int logical, double scale);
int ToLogical(int device, double scale);
Rect ToDevice(const Rect& logical, double scale);
Rect ToLogical(const Rect& device, double scale);
FrameExtents ToLogical(const FrameExtents& device, double scale);
// A pointer position: the logical unit the device pixel lies in.
int PointToLogical(int device, double scale);

}  // namespace platform
