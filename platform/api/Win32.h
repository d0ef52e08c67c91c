// SPDX-License-Identifier: Zlib
// The Win32 calls the class library and views are written against: on
// Windows the system's own, elsewhere this library's, carried out on its
// core. Everything includes this name, so that it means one file on each
// platform whatever the include path's order.
#pragma once

#if defined(_WIN32)
#include "windows/WindowsApi.h"
#else
#include "coreapi/Win32.h"
#endif
