// SPDX-License-Identifier: Zlib
// Starting the application object on a backend the caller made: for our
// own tests, benchmarks and fuzz target, which wrap a real backend to fail
// chosen steps or to read its frames. Not installed: a backend is internal.
#pragma once

#include <memory>
#include <string>

#include "core/Backend.h"

namespace platform {

void StartApplication(std::unique_ptr<Backend> backend, std::string programName);

// Has the runtime just started hand its timers' events to the class
// library (widgetset/CoreWidgetset.cpp).
void ConnectWidgetset();

}  // namespace platform
