// SPDX-License-Identifier: Zlib
// How long the program waits for a window manager, for every window of its
// own (forms and message boxes alike). A manager that is slower is not
// waited for: what it says later is taken as it comes.
#pragma once

namespace platform {

// To answer, before a window is first shown, which frame it will put around
// it (openbox takes a millisecond or two), or to tell the frame's size once
// it is shown.
constexpr int kFrameAnswerMs = 100;
// To map a window that is being shown. One that takes longer (stopped, say)
// maps it later, as it may.
constexpr int kMapAnswerMs = 250;

}  // namespace platform
