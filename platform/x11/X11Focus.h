// SPDX-License-Identifier: Zlib
// The keyboard focus on an X server without a window manager, where only
// the programs themselves set it. SDL gives a window it shows there the
// focus with RevertToNone, so that when that window goes (its program
// ends) the keys go to nobody, the program's other windows and every other
// program's included; and with nobody to give it again on a click, they
// stay there.
#pragma once

#include "x11/X11Window.h"

namespace platform {

// After SDL has shown `window`: if it holds the focus, the focus reverts to
// following the pointer when it goes. Nothing for empty handles.
void RevertFocusToThePointer(const X11Handles& window);

// A button was pressed in `window`: without a window manager, it takes the
// keyboard unless it has it (or the keys follow the pointer, which is over
// it). Nothing on other drivers, or with a manager.
void TakeFocusOnClickWithoutManager(const X11Handles& window);

}  // namespace platform
