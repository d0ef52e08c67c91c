// SPDX-License-Identifier: Zlib
#include "sdl/SdlScale.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>

namespace platform {
namespace {

constexpr double kBaseDpi = 96;
// Beyond this a setting is taken for a mistake, not a screen.
constexpr double kMaxScale = 8;

bool Plausible(double scale) { return std::isfinite(scale) && scale >= 1 && scale <= kMaxScale; }

// The value of Xft.dpi among "name:\tvalue" lines; 0 when there is none.
double XftDpi(const char* resources) {
  const char* kName = "Xft.dpi:";
  for (const char* line = resources; line && *line;) {
    if (std::strncmp(line, kName, std::strlen(kName)) == 0)
      return std::strtod(line + std::strlen(kName), nullptr);
    line = std::strchr(line, '\n');
    if (line) ++line;
  }
  return 0;
}

}  // namespace

double DesktopScaleFrom(const char* resources, const char* gdkScale) {
  const double fromDpi = XftDpi(resources) / kBaseDpi;
  if (Plausible(fromDpi)) return fromDpi;
  if (gdkScale && *gdkScale) {
    char* end = nullptr;
    const long whole = std::strtol(gdkScale, &end, 10);
    if (*end == '\0' && Plausible(static_cast<double>(whole))) return static_cast<double>(whole);
  }
  return 1;
}

double DesktopScaleOf(const X11Handles& window) {
  if (!window) return 1;
  return DesktopScaleFrom(XResourceManagerString(window.display), std::getenv("GDK_SCALE"));
}

}  // namespace platform
