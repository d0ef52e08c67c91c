// SPDX-License-Identifier: Zlib
#include "Desktops.h"

#include <stdexcept>

namespace sferon::test {

const std::vector<Desktop>& Desktops() {
  static const std::vector<Desktop> desktops = {
      {"no_manager", Layout::kNone, Platform::kX11, true},
      {"openbox", Layout::kStacking, Platform::kX11, true},
      {"fluxbox", Layout::kStacking, Platform::kX11, true},
      {"xfwm4", Layout::kStacking, Platform::kX11, true},
      {"icewm", Layout::kStacking, Platform::kX11, true},
      {"twm", Layout::kStacking, Platform::kX11, true},
      {"i3", Layout::kTiling, Platform::kX11, false},
      {"weston", Layout::kClientSide, Platform::kWayland, true},
      {"sway", Layout::kTiling, Platform::kWayland, false},
      {"mutter", Layout::kClientSide, Platform::kWayland, true},
      {"awesome", Layout::kStacking, Platform::kX11, true},
      {"kwin_x11", Layout::kStacking, Platform::kX11, true},
      {"fvwm3", Layout::kStacking, Platform::kX11, true},
      {"ctwm", Layout::kStacking, Platform::kX11, true},
      {"herbstluftwm", Layout::kTiling, Platform::kX11, false},
      {"dwm", Layout::kTiling, Platform::kX11, false},
      {"spectrwm", Layout::kTiling, Platform::kX11, false},
      // One window at a time, given the whole screen below its title bar.
      {"matchbox", Layout::kTiling, Platform::kX11, true},
      // It draws the title bar itself, whose minimize button no test finds.
      {"kwin_wayland", Layout::kClientSide, Platform::kWayland, false},
      {"wine", Layout::kOwnFrame, Platform::kWine, true, 2},
  };
  return desktops;
}

const Desktop& DesktopNamed(const std::string& name) {
  for (const Desktop& d : Desktops())
    if (name == d.name) return d;
  throw std::out_of_range("no desktop named " + name);
}

std::vector<Desktop> DesktopsNamed(const std::vector<std::string>& names) {
  std::vector<Desktop> found;
  for (const std::string& name : names) found.push_back(DesktopNamed(name));
  return found;
}

void PrintTo(const Desktop& desktop, std::ostream* os) { *os << desktop.name; }

}  // namespace sferon::test
