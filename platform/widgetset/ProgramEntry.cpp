// SPDX-License-Identifier: Zlib
// The process entry of a program on Linux: the standard descriptors made
// safe, the arguments kept, the SDL backend started, WinMain run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/Problems.h"
#include "vcl/Program.h"
#include "widgetset/CommandLine.h"

namespace platform {
namespace {

std::string BaseName(const char* path) {
  std::string p = path && *path ? path : "program";
  const auto slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Started with standard input, output or error closed (`2>&-`), a program
// gives that number to the next file it opens: the X connection would be
// standard error, and whatever the program, Mesa or fontconfig write there
// would go into the protocol stream. The window then freezes, and a
// SIGTERM waits behind a reply that never comes. So each of the three that
// is closed is opened on /dev/null before anything else is opened.
void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is fd: those below it are open now.
    if (open("/dev/null", O_RDWR) < 0) return;  // nothing to open them on; run as started
  }
}

}  // namespace

int RunProgram(int argc, char** argv, WinMainFunction winMain) {
  OpenClosedStandardDescriptors();
  KeepProgramArguments(argc, argv);
  const std::string name = BaseName(argc > 0 ? argv[0] : nullptr);
  std::string error;
  if (!StartApplication("", name, error)) {
    SayProblem(error, name);
    return 1;
  }
  std::string commandLine = CommandLineFromArguments(argc, argv);
  const int code = winMain(nullptr, nullptr, commandLine.data(), 1);
  StopApplication();
  return code;
}

}  // namespace platform
