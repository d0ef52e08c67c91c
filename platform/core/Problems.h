// SPDX-License-Identifier: Zlib
// What went wrong that the person running the program should hear of,
// beside what the program itself shows: one line on standard error. Every
// layer under the class library says such things through here, and only
// here (docs/architecture.md, "Errors, layer by layer").
#pragma once

#include <string>

namespace platform {

// "<who>: <what>", written at once as one line. Without `who`, the
// application's name, or "sferon" before the application was started.
void SayProblem(const std::string& what, const std::string& who = {});

// A call into the platform that no started program could make (a form used
// before the application was started): says what is missing, then stops
// the program as a failed assertion does.
[[noreturn]] void StopOnMisuse(const std::string& what);

}  // namespace platform
