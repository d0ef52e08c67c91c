// SPDX-License-Identifier: Zlib
// The number separators of the user's settings, as each platform reads them
// (Widgetset::UserFormatSettings): what they have in common.
#pragma once

#include <string>

#include "vcl/SysUtils.h"

namespace platform {

// One separator as the settings give it, in UTF-8, as a character of code
// page 1250: the character itself where the code page has it, a no-break
// space for a space of another width (glibc's Polish locale separates
// thousands with U+202F), and `otherwise` for anything else, none included.
char SeparatorFromUtf8(const std::string& utf8, char otherwise);

// The settings from the two separators the user's settings give, in UTF-8
// ("" where they give none): each as SeparatorFromUtf8 makes it, a new
// TFormatSettings's where the code page cannot write it, and a thousands
// separator that came out the same as the decimal one a no-break space, so
// that a number's text still shows where its fraction starts.
TFormatSettings FormatSettingsFromSeparators(const std::string& decimalUtf8,
                                             const std::string& thousandsUtf8);

}  // namespace platform
