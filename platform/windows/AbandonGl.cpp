// SPDX-License-Identifier: Zlib
// AbandonGl on Windows: the system's WGL and its drivers do not throw, and
// a view's teardown goes through them as always.
#include "api/GlSurface.h"

void platform::AbandonGl() {}
