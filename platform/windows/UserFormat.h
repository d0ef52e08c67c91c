// SPDX-License-Identifier: Zlib
// The user's number separators on Windows, for
// Win32Widgetset::UserFormatSettings.
#pragma once

#include "vcl/SysUtils.h"

namespace platform::windows {

// From the user's regional settings; a new TFormatSettings's where they
// give none.
TFormatSettings RegionalFormatSettings();

}  // namespace platform::windows
