// SPDX-License-Identifier: Zlib
// The program's arguments on Windows, for Win32Widgetset::ProgramArguments.
#pragma once

#include <vector>

#include "vcl/Widgetset.h"

namespace platform::windows {

// The process's own wide command line (GetCommandLineW), split as the C
// runtime splits it (CommandLineToArgvW), in any program, however it was
// started: each argument in code page 1250 (what the code page lacks
// becomes '?') and as its wide text.
std::vector<ProgramArgument> CommandLineArguments();

}  // namespace platform::windows
