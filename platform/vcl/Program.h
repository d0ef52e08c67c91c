// Starting and ending a program on the platform layer.
#pragma once

#include <memory>
#include <string>

#include "Win32.h"

namespace platform {

class Backend;

using WinMainFunction = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// The process entry of a program: opens the display, runs `winMain` with the
// application object and screen in place, frees them, and returns its exit
// code. Without a display to show windows on it says so on standard error
// and returns 1.
int RunProgram(int argc, char** argv, WinMainFunction winMain);

// For tests and embedding: the application object and screen on a backend
// of the caller's choice, and their end (forms still alive are freed).
void StartApplication(std::unique_ptr<Backend> backend, std::string programName);
void StopApplication();

}  // namespace platform
