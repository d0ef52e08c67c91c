// SPDX-License-Identifier: Zlib
// What a test reads and sets of the X server beside the program made in its
// own process: how many requests SDL's connection has made, and the root's
// work area.
#pragma once

#include "XClient.h"

namespace sferon::test {

// SDL's own connection to the X server, which every SDL window shares, as
// SDL's video runs now (found through a window of its own, made and
// destroyed here).
class SdlConnection {
 public:
  SdlConnection();
  bool Found() const { return display_ != nullptr; }
  // The number its next request will have: two readings differ by the
  // requests made between them.
  unsigned long NextSequence() const;

 private:
  _XDisplay* display_ = nullptr;
};

// Sets the root's _NET_WORKAREA to one area, as a window manager does for
// its panels, and waits until the server has it.
void SetWorkArea(XClient& x, long left, long top, long width, long height);

}  // namespace sferon::test
