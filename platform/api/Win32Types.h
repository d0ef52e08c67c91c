// SPDX-License-Identifier: Zlib
// The Win32 vocabulary (handles, messages, virtual keys, records): on
// Windows <windows.h> itself, elsewhere this library's own definitions.
#pragma once

#if defined(_WIN32)
#include "windows/WindowsTypes.h"
#else
#include "vocabulary/Win32Types.h"
#endif
