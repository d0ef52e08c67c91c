// SPDX-License-Identifier: Zlib
// The Win32 calls the program uses: window services, pixel formats and WGL,
// over the vocabulary of Win32Types.h. Each call is carried out by the
// current backend (see Backend.h).
#pragma once

#include "api/Win32Types.h"

// BOOL is spelled out in full: a program may have X11's own BOOL (Xmd.h)
// in sight.

// Window services.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void PostQuitMessage(int exitCode);
sferon::win32::BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Whether a key or mouse button was down when the message being handled
// was made: the high bit (a negative result) when it was.
SHORT GetKeyState(int virtualKey);

// Pixel formats, buffer swap and GL contexts.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
sferon::win32::BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
sferon::win32::BOOL SwapBuffers(HDC dc);
HGLRC wglCreateContext(HDC dc);
sferon::win32::BOOL wglMakeCurrent(HDC dc, HGLRC context);
sferon::win32::BOOL wglDeleteContext(HGLRC context);
HGLRC wglGetCurrentContext();
