// SPDX-License-Identifier: Zlib
#include "sdl/SdlClientArea.h"

namespace platform {

Rect FrameAroundClientGiven(const FrameExtents& b, Rect frame, bool width, bool height) {
  if (width) frame.width += b.left + b.right;
  if (height) frame.height += b.top + b.bottom;
  return frame;
}

bool ClientSizeIs(SDL_Window* window, const Rect& client) {
  int cw = 0, ch = 0;
  SDL_GetWindowSize(window, &cw, &ch);
  return cw == client.width && ch == client.height;
}

}  // namespace platform
