// SPDX-License-Identifier: Zlib
#include "sdl/SdlClientArea.h"

namespace platform {

bool ClientSizeIs(SDL_Window* window, const Rect& client) {
  int cw = 0, ch = 0;
  SDL_GetWindowSize(window, &cw, &ch);
  return cw == client.width && ch == client.height;
}

}  // namespace platform
