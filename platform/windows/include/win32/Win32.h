// SPDX-License-Identifier: Zlib
// The Win32 calls the program uses, on Windows: the system's own, declared
// by <windows.h>, and the one of ours that Win32 lacks. The build puts this
// folder ahead of the platform's (see vocabulary/Win32Types.h).
#pragma once

#include "vocabulary/Win32Types.h"

// Not in Win32: the pixels of the GL surface a device context draws on,
// which on Windows are the window's client area.
BOOL GetDrawableSize(HDC dc, int* width, int* height);

// Not in Win32: an exception has come out of the drawing. On Windows the
// system's WGL stays in charge (its drivers report failures as results,
// not C++ exceptions), so nothing is given up.
void AbandonGl();

// Every text of the program is in code page 1250, whatever the system's
// ANSI code page is (on a machine set up for another language, or under
// Wine in a UTF-8 locale, MessageBoxA would show the Polish letters wrong):
// the box is shown by MessageBoxW with the text converted.
int MessageBoxCp1250(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
#define MessageBoxA MessageBoxCp1250
