// SPDX-License-Identifier: Zlib
#include "windows/CommandLine.h"

#include "api/Win32.h"
#include "windows/WideText.h"

#include <shellapi.h>  // after <windows.h>

namespace platform::windows {

std::vector<ProgramArgument> CommandLineArguments() {
  std::vector<ProgramArgument> arguments;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back({AnsiString(Cp1250FromWide(argv[i])), argv[i]});
  LocalFree(argv);
  return arguments;
}

}  // namespace platform::windows
