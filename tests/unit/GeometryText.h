// SPDX-License-Identifier: Zlib
// Rectangles and sizes written as X geometry strings (WIDTHxHEIGHT+LEFT+TOP),
// so that a geometry table's failure reads as the figures it compares.
#pragma once

#include <string>

#include "geometry/Shapes.h"

inline std::string Text(const platform::Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.left) + "+" +
         std::to_string(r.top);
}
inline std::string Text(platform::Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
