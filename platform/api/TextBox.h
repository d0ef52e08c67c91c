// SPDX-License-Identifier: Zlib
// The class library's own boxes (ShowMessage, exceptions shown by the
// application): their texts are code page 1250, whatever the system's ANSI
// code page is. Internal: not installed, so a program's own MessageBoxA is
// the system's.
#pragma once

#include "api/Win32Types.h"

namespace platform {

// MessageBoxA's box for a code page 1250 text and caption. On Windows it
// is shown by MessageBoxW with the texts converted (on a machine set up for
// another language, or under Wine in a UTF-8 locale, MessageBoxA would show
// the Polish letters wrong); elsewhere MessageBoxA takes code page 1250.
int MessageBoxCp1250(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace platform
