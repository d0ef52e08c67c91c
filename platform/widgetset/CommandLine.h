// SPDX-License-Identifier: Zlib
// The command line as the program gets it: for WinMain, the arguments after
// the program's name, joined into one string as Win32 keeps it, so that the
// usual splitting (CommandLineToArgvW, the C runtime's) gives them back; and
// each argument as it came, which CoreWidgetset::ProgramArguments gives for
// ParamCount, ParamStr and ParamPath (vcl/SysUtils.h).
#pragma once

#include <string>
#include <vector>

#include "vcl/Widgetset.h"

namespace platform {

// argv[1..argc-1], taken as UTF-8 (the system's encoding) and given in code
// page 1250, as every text of the program is; characters the code page
// lacks become '?'. An argument that is empty or holds a blank, a tab, a
// line break or a quote is quoted, with backslashes doubled where a quote
// follows them.
std::string CommandLineFromArguments(int argc, const char* const* argv);

// Keeps argv[0..argc-1], each as its bytes and converted as above, in
// place of any kept before.
void KeepProgramArguments(int argc, const char* const* argv);
// What was kept last; none before the program's start kept any.
std::vector<ProgramArgument> KeptProgramArguments();

}  // namespace platform
