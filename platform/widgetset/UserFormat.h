// SPDX-License-Identifier: Zlib
// The user's number separators on the core's platforms, for
// CoreWidgetset::UserFormatSettings.
#pragma once

#include "vcl/SysUtils.h"

namespace platform {

// From the locale the environment names for numbers (LC_ALL, LC_NUMERIC,
// LANG), read without setting the C library's own locale, which stays "C"
// for the program; a new TFormatSettings's where the system lacks it.
TFormatSettings LocaleFormatSettings();

}  // namespace platform
