// SPDX-License-Identifier: Zlib
#include "x11/X11Screen.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace platform {

int ScreenNamedIn(const char* display) {
  if (!display) return 0;
  const char* colon = std::strrchr(display, ':');
  if (!colon) return 0;
  const char* p = colon + 1;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  if (*p != '.' || !std::isdigit(static_cast<unsigned char>(p[1]))) return 0;
  char* end = nullptr;
  const long screen = std::strtol(p + 1, &end, 10);
  return *end == '\0' && screen > 0 && screen < 1 << 16 ? static_cast<int>(screen) : 0;
}

void KeepWindowsOnTheNamedScreen() {
  // At the hint's normal priority: SDL_VIDEO_X11_XRANDR in the environment
  // wins.
  if (ScreenNamedIn(std::getenv("DISPLAY")) != 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
}

}  // namespace platform
