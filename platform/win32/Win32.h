// SPDX-License-Identifier: Zlib
// The Win32 calls the program uses: window services, pixel formats and WGL,
// over the vocabulary of Win32Types.h. Each call is carried out by the
// current backend (see Backend.h).
#pragma once

#include "vocabulary/Win32Types.h"

// Window services.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void PostQuitMessage(int exitCode);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Whether a key or mouse button was down when the message being handled
// was made: the high bit (a negative result) when it was.
SHORT GetKeyState(int virtualKey);

// Pixel formats, buffer swap and GL contexts.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SwapBuffers(HDC dc);
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
HGLRC wglGetCurrentContext();
// Not in Win32: the pixels of the GL surface a device context draws on.
// On a scaled output there are more of them than the client area has window
// units (which mouse positions use too).
BOOL GetDrawableSize(HDC dc, int* width, int* height);
// Not in Win32: an exception has come out of GL, a call into the driver or
// the drawing around such calls. A driver left that way (LLVM out of
// memory inside Mesa's llvmpipe) may have stopped in the middle of its
// work with its own locks taken, and the next call into it blocks or
// throws again; so from now on none of these calls reaches it. No context
// is made current (wglMakeCurrent fails, wglGetCurrentContext is null, so a
// view draws nothing more), releasing one succeeds, deleting one forgets
// it, SwapBuffers shows nothing, and what the driver holds is left to the
// end of the process. The wgl calls and SwapBuffers above, like the
// system's, never throw: an exception from the driver inside one of them
// gives up GL in the same way and the call fails.
void AbandonGl();
