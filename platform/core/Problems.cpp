// SPDX-License-Identifier: Zlib
#include "core/Problems.h"

#include <unistd.h>

#include <cstdlib>

#include "core/Runtime.h"

namespace platform {

void SayProblem(const std::string& what, const std::string& who) {
  const std::string name = !who.empty() ? who : RuntimeStarted() ? Runtime().ProgramName() : "sferon";
  const std::string line = name + ": " + what + "\n";
  // One write, so that lines of several processes on one terminal stay whole.
  const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  (void)written;
}

void StopOnMisuse(const std::string& what) {
  SayProblem(what);
  std::abort();
}

}  // namespace platform
