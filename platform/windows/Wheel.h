// SPDX-License-Identifier: Zlib
// A precision touchpad turns the wheel in small steps (a WM_MOUSEWHEEL of 10
// to 30 each). The program is told only of whole notches, as on Linux: the
// steps add up, and what is left of a notch waits for the next step in
// either direction, so that small steps back and forth cancel out.
#pragma once

namespace platform::windows {

class WheelNotches {
 public:
  // The delta to pass on for this step: a whole number of notches
  // (WHEEL_DELTA each, at most what a message's 16 bits hold), 0 for none.
  int Add(int delta);

 private:
  int rest_ = 0;
};

}  // namespace platform::windows
