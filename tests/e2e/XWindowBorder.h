// SPDX-License-Identifier: Zlib
// What a window manager that frames nothing does to a window (dwm,
// ratpoison, bspwm): an X border around it, set by the test's own client.
#pragma once

#include <string>

#include "XClient.h"

namespace sferon::test {

// Gives the root's child named `title` (WM_NAME), mapped or not, a border
// `width` wide; returns it, or 0 when there is none.
WindowId SetBorderOfWindowNamed(XClient& x, const std::string& title, int width);

}  // namespace sferon::test
