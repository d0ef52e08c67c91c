// SPDX-License-Identifier: Zlib
// Starting and ending a program on Win32: the application object and
// screen around the program's WinMain. A program of only a WinMain gets the
// library's main (Entry.cpp), which calls RunProgram; one with a main of its
// own calls it as on every platform.
//
// Implemented: RunProgram, StartApplication, StopApplication. Windows has
// one driver, win32.
#include "vcl/Program.h"

#include "vcl/ApplicationObjects.h"
#include "windows/WideText.h"

namespace platform {
namespace {

// The process's command line after the program's name, as WinMain gets it
// from the C runtime, but in code page 1250 like every text of the program.
std::string ArgumentsOfProcess() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
    if (*line == L'"') quoted = !quoted;
  while (*line == L' ' || *line == L'\t') ++line;
  return windows::Cp1250FromWide(line);
}

}  // namespace

// The arguments are the process's own command line, which Windows keeps
// whole (argv would have lost its quoting).
int RunProgram(int, char**, WinMainFunction winMain) {
  std::string error;
  StartApplication("", "", error);
  std::string commandLine = ArgumentsOfProcess();
  const int code = winMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  StopApplication();
  return code;
}

// Windows has one driver: Win32 itself.
bool StartApplication(const std::string& driverName, std::string programName, std::string& error) {
  static const char* const kDrivers[] = {"win32"};
  bool known = driverName.empty();
  std::string names;
  for (const char* driver : kDrivers) {
    known = known || driverName == driver;
    names += (names.empty() ? "" : ", ") + std::string(driver);
  }
  if (!known) {
    error = "no backend named \"" + driverName + "\" (there are: " + names + ")";
    return false;
  }
  MakeApplicationObjects(programName);
  return true;
}

void StopApplication() { FreeApplicationObjects(); }

}  // namespace platform
