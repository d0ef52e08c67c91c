// SPDX-License-Identifier: Zlib
// The Win32 calls the program uses, on Windows: the system's own, declared
// by <windows.h> ("api/Win32.h" means this file there).
#pragma once

#include "api/Win32Types.h"
