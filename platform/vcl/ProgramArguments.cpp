// SPDX-License-Identifier: Zlib
// ParamCount, ParamStr and ParamPath (vcl/SysUtils.h), over the arguments
// the platform gives (Widgetset::ProgramArguments): the indexes are
// counted here, once for every platform.
#include <cstddef>
#include <vector>

#include "vcl/SysUtils.h"
#include "vcl/Widgetset.h"

namespace {

// The argument at `index`, or nullptr for an index no argument has.
const platform::ProgramArgument* ArgumentAt(const std::vector<platform::ProgramArgument>& arguments,
                                            int index) {
  return index >= 0 && static_cast<std::size_t>(index) < arguments.size()
             ? &arguments[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

int ParamCount() {
  const std::size_t n = platform::TheWidgetset().ProgramArguments().size();
  return n == 0 ? 0 : static_cast<int>(n) - 1;  // the program itself is no argument
}

AnsiString ParamStr(int index) {
  const auto arguments = platform::TheWidgetset().ProgramArguments();
  const platform::ProgramArgument* argument = ArgumentAt(arguments, index);
  return argument ? argument->text : AnsiString();
}

std::filesystem::path ParamPath(int index) {
  const auto arguments = platform::TheWidgetset().ProgramArguments();
  const platform::ProgramArgument* argument = ArgumentAt(arguments, index);
  return argument ? argument->path : std::filesystem::path();
}
