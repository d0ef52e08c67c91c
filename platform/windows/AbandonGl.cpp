// SPDX-License-Identifier: Zlib
// AbandonGl on Windows: the system's WGL and its drivers do not throw, and
// a view's teardown goes through them as always.
#include "win32/Win32.h"

void AbandonGl() {}
