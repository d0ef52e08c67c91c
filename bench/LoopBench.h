// The figures that need the real message loop (Application->Run) in this
// process, on the offscreen demo.
#pragma once

namespace sferon::bench {

// The spin timer and Timer1 for 5 seconds, then a 200 ms stall of the spin
// handler and a second more. Adds the "Timer cadence" and "Timer stall"
// rows; false if the demo could not be made.
bool RunTimerCadence();
// 10,000 repeated Right-arrow key-downs and a close, queued at once. Adds
// the "Key-repeat flood" row.
bool RunKeyRepeatFlood();

}  // namespace sferon::bench
