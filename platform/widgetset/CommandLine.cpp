// SPDX-License-Identifier: Zlib
#include "widgetset/CommandLine.h"

#include <vector>

#include "text/Codepage.h"
#include "vcl/SysUtils.h"

namespace platform {
namespace {

std::vector<AnsiString>& ProgramArguments() {
  static std::vector<AnsiString> arguments;
  return arguments;
}

// The same as they came, for file names: a name is bytes here, which code
// page 1250 may not hold.
std::vector<std::string>& ProgramArgumentBytes() {
  static std::vector<std::string> arguments;
  return arguments;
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
  std::vector<AnsiString>& kept = ProgramArguments();
  std::vector<std::string>& bytes = ProgramArgumentBytes();
  kept.clear();
  bytes.clear();
  for (int i = 0; i < argc && argv && argv[i]; ++i) {
    kept.emplace_back(Utf8ToCp1250(argv[i]));
    bytes.emplace_back(argv[i]);
  }
}

}  // namespace platform

int ParamCount() {
  const auto& kept = platform::ProgramArguments();
  return kept.empty() ? 0 : static_cast<int>(kept.size()) - 1;
}

AnsiString ParamStr(int index) {
  const auto& kept = platform::ProgramArguments();
  return index >= 0 && static_cast<std::size_t>(index) < kept.size() ? kept[static_cast<std::size_t>(index)]
                                                                     : AnsiString();
}

std::filesystem::path ParamPath(int index) {
  const auto& kept = platform::ProgramArgumentBytes();
  return index >= 0 && static_cast<std::size_t>(index) < kept.size()
             ? std::filesystem::path(kept[static_cast<std::size_t>(index)])
             : std::filesystem::path();
}
