// SPDX-License-Identifier: Zlib
// The window message record handed to WndProc.
#pragma once

#include "api/Win32Types.h"

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

namespace sferon {

// A client position as a mouse message's LParam: two 16-bit halves, two's
// complement when negative. GET_X_LPARAM and GET_Y_LPARAM read it back.
constexpr LPARAM PositionLParam(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

}  // namespace sferon

// Its name in 1.1, kept so that its views build as they are.
namespace platform {
using sferon::PositionLParam;
}  // namespace platform
