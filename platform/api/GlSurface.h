// SPDX-License-Identifier: Zlib
// What the view needs of its GL surface beyond the Win32 calls. Internal:
// not installed. Each platform implements both (coreapi/ on the core,
// windows/ on Win32 itself).
#pragma once

#include "api/Win32Types.h"

namespace platform {

// The pixels of the GL surface a device context draws on. On a scaled
// output there are more of them than the client area has window units
// (which mouse positions use too); on Windows they are the client area.
BOOL GetDrawableSize(HDC dc, int* width, int* height);

// An exception has come out of GL, a call into the driver or the drawing
// around such calls. A driver left that way (LLVM out of memory inside
// Mesa's llvmpipe) may have stopped in the middle of its work with its own
// locks taken, and the next call into it blocks or throws again; so from
// now on none of the WGL calls and no SwapBuffers reaches it. No context is
// made current (wglMakeCurrent fails, wglGetCurrentContext is null, so a
// view draws nothing more), releasing one succeeds, deleting one forgets
// it, SwapBuffers shows nothing, and what the driver holds is left to the
// end of the process. Those calls, like the system's, never throw: an
// exception from the driver inside one of them gives up GL in the same way
// and the call fails. On Windows the system's WGL and its drivers report
// failures as results, so nothing is given up there.
void AbandonGl();

// The address of a GL function, by its name, for the context current now:
// what a GL loader asks for (the functions of GL 2.0 and later, which no
// system's GL library needs to export), the functions of GL 1.1 included.
// Null where the driver has no such function, or no context is current.
void* GlProcAddress(const char* name);

}  // namespace platform
