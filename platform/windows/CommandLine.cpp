// SPDX-License-Identifier: Zlib
// ParamCount, ParamStr and ParamPath on Windows: the process's own wide
// command line, split as the C runtime splits it (CommandLineToArgvW), in
// any program, however it was started.
#include <string>
#include <vector>

#include "api/Win32.h"
#include "vcl/SysUtils.h"
#include "windows/WideText.h"

#include <shellapi.h>  // after <windows.h>

namespace {

std::vector<std::wstring> Arguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return arguments;
  for (int i = 0; i < count; ++i) arguments.emplace_back(argv[i]);
  LocalFree(argv);
  return arguments;
}

}  // namespace

int ParamCount() {
  const auto arguments = Arguments();
  return arguments.empty() ? 0 : static_cast<int>(arguments.size()) - 1;
}

AnsiString ParamStr(int index) {
  const auto arguments = Arguments();
  return index >= 0 && static_cast<std::size_t>(index) < arguments.size()
             ? AnsiString(platform::windows::Cp1250FromWide(arguments[static_cast<std::size_t>(index)]))
             : AnsiString();
}

std::filesystem::path ParamPath(int index) {
  const auto arguments = Arguments();
  return index >= 0 && static_cast<std::size_t>(index) < arguments.size()
             ? std::filesystem::path(arguments[static_cast<std::size_t>(index)])
             : std::filesystem::path();
}
