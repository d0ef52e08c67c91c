// SPDX-License-Identifier: Zlib
// The number separators of the user's settings, as each platform reads them
// (Widgetset::UserFormatSettings): what they have in common.
#pragma once

#include <string>

namespace platform {

// One separator as the settings give it, in UTF-8, as a character of code
// page 1250: the character itself where the code page has it, a no-break
// space for a space of another width (glibc's Polish locale separates
// thousands with U+202F), and `otherwise` for anything else, none included.
char SeparatorFromUtf8(const std::string& utf8, char otherwise);

}  // namespace platform
