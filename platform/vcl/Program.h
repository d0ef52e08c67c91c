// SPDX-License-Identifier: Zlib
// Starting and ending a program on the platform layer.
#pragma once

#include <string>

#include "api/Win32.h"

namespace platform {

using WinMainFunction = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// The process entry of a program: opens the display, runs `winMain` with the
// application object and screen in place, frees them, and returns its exit
// code. `winMain` gets the arguments after the program's name as one
// command line, quoted as Win32 quotes them, in code page 1250. Without a
// display to show windows on it says so on standard error and returns 1.
int RunProgram(int argc, char** argv, WinMainFunction winMain);

// For tests and embedding: the application object and screen on the
// platform's driver of that name, or with an empty name on the one
// RunProgram starts on, and their end (forms still alive are freed). Each
// platform has its own drivers; a name it has none of, or a driver that
// cannot start, leaves nothing started and says why in `error` (with the
// names there are, for a name unknown).
bool StartApplication(const std::string& backendName, std::string programName, std::string& error);
void StopApplication();

}  // namespace platform
