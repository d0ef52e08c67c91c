// SPDX-License-Identifier: Zlib
#include "windows/Wheel.h"

#include <algorithm>

#include "api/Win32.h"

namespace platform::windows {

int WheelNotches::Add(int delta) {
  // Whatever a message held, rest_ stays below two notches' worth.
  constexpr int kMost = 32767 / WHEEL_DELTA * WHEEL_DELTA;
  rest_ += delta;
  const int whole = std::clamp(rest_ / WHEEL_DELTA * WHEEL_DELTA, -kMost, kMost);
  rest_ -= whole;
  return whole;
}

}  // namespace platform::windows
