// SPDX-License-Identifier: Zlib
// The screen on Win32: the primary monitor's size. Several monitors are not
// looked at.
#include "api/Win32.h"
#include "vcl/Forms.h"

int TScreen::GetWidth() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::GetHeight() const { return GetSystemMetrics(SM_CYSCREEN); }
