// SPDX-License-Identifier: Zlib
// The process entry of a program in a web page: the backend on the page,
// WinMain run, and its exit code handed to the page (Module.onExit), which
// a program that waited for the browser would otherwise lose: its main
// returns to the browser long before the program ends.
#include <emscripten.h>

#include <cstdio>

#include "core/Problems.h"
#include "vcl/Program.h"
#include "widgetset/CommandLine.h"

namespace platform {

int RunProgram(int argc, char** argv, WinMainFunction winMain) {
  KeepProgramArguments(argc, argv);
  const std::string name = argc > 0 && argv[0] && *argv[0] ? argv[0] : "program";
  std::string error;
  int code = 1;
  if (StartApplication("web", name, error)) {
    std::string commandLine = CommandLineFromArguments(argc, argv);
    code = winMain(nullptr, nullptr, commandLine.data(), 1);
    StopApplication();
  } else {
    SayProblem(error, name);
  }
  emscripten_force_exit(code);
  return code;
}

}  // namespace platform
