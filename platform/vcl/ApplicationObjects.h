// SPDX-License-Identifier: Zlib
// The class library's global objects, Application and Screen, with the
// user's number settings, made once the platform under them has started
// (each platform's StartApplication) and freed before it stops.
#pragma once

#include <string>

namespace platform {

// Makes whichever of them does not exist; the application is titled
// `programName` where that is not empty (else the platform's name for the
// program, Widgetset::ProgramTitle).
void MakeApplicationObjects(const std::string& programName);
// Frees them (forms still alive with the application).
void FreeApplicationObjects();

}  // namespace platform
