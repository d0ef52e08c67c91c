// SPDX-License-Identifier: Zlib
#include "widgetset/CommandLine.h"

#include <vector>

#include "text/Codepage.h"
#include "vcl/SysUtils.h"

namespace platform {
namespace {

// Never destroyed: a static object's destructor may still ask for them.
std::vector<ProgramArgument>& Kept() {
  static auto* const kept = new std::vector<ProgramArgument>;
  return *kept;
}

void AppendQuoted(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count double only in front of a quote.
    line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  // ... and in front of the closing one.
  line.append(backslashes * 2, '\\');
  line += '"';
}

}  // namespace

std::string CommandLineFromArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc && argv; ++i) {
    if (!argv[i]) break;
    if (i > 1) line += ' ';
    AppendQuoted(line, Utf8ToCp1250(argv[i]));
  }
  return line;
}

void KeepProgramArguments(int argc, const char* const* argv) {
  std::vector<ProgramArgument>& kept = Kept();
  kept.clear();
  // A file name is bytes here, which code page 1250 may not hold: the path
  // keeps them as they came.
  for (int i = 0; i < argc && argv && argv[i]; ++i) kept.push_back({Utf8ToCp1250(argv[i]), argv[i]});
}

std::vector<ProgramArgument> KeptProgramArguments() { return Kept(); }

}  // namespace platform
