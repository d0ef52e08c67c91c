// SPDX-License-Identifier: Zlib
// Keys by where they are: the browser's KeyboardEvent.code ("KeyQ",
// "ArrowLeft", "F2") to the virtual key and the key's position, numbered as
// USB keyboards number them. The code names the key whatever the layout, as
// the original platform takes letter keys that its layout has no Latin
// letter on by their position.
#pragma once

#include "api/Win32Types.h"

namespace platform {

struct WebKey {
  WORD virtualKey = 0;  // 0: a key we have no virtual key for
  int scancode = 0;
};

WebKey KeyOfCode(const char* code);

}  // namespace platform
