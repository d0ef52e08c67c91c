// SPDX-License-Identifier: Zlib
// While a modal box waits for its answer, the rest of the program goes on as
// under the original platform's modal loop: its other windows (the box's
// owner among them) get their size changes and paints, posted messages are
// handled and timers fire. Only input is not theirs while the box is open.
// The backend's box reports what comes for the other windows, other than
// input, to Others(), and calls Serve between its own events.
#pragma once

#include "core/Backend.h"

namespace platform {

class ModalService {
 public:
  virtual ~ModalService() = default;
  virtual InputSink& Others() = 0;
  // Handles what has been reported or posted and a timer that is due; how
  // long the box may wait for its next event before calling again
  // (milliseconds, -1: as long as it likes).
  virtual int Serve() = 0;
};

}  // namespace platform
