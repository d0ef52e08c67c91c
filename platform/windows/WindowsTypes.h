// SPDX-License-Identifier: Zlib
// The Win32 vocabulary on Windows: the system's own headers, which already
// name every type, message, key code, style and record the program uses
// (many of them as macros, so ours could not sit beside them):
// "api/Win32Types.h" means this file there.
#pragma once

// Without these, <windows.h> defines min and max as macros (breaking
// std::min) and brings in sockets, COM and the rest.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// GET_X_LPARAM and GET_Y_LPARAM.
#include <windowsx.h>
