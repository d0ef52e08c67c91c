// SPDX-License-Identifier: Zlib
// Starting and ending the application on the platform's own core: the
// backend by name, the runtime, the application object and the screen. The
// process entry (RunProgram) is the system's: ProgramEntry.cpp on Linux,
// web/WebProgram.cpp in a web page.
#include "vcl/Program.h"

#include "core/Backends.h"
#include "core/Runtime.h"
#include "vcl/ApplicationObjects.h"
#include "widgetset/StartOnBackend.h"

namespace platform {

bool StartApplication(const std::string& backendName, std::string programName, std::string& error) {
  std::unique_ptr<Backend> backend = CreateBackend(backendName, programName, error);
  if (!backend) return false;
  StartApplication(std::move(backend), std::move(programName));
  return true;
}

void StartApplication(std::unique_ptr<Backend> backend, std::string programName) {
  StartRuntime(std::move(backend), programName);
  ConnectWidgetset();
  MakeApplicationObjects(programName);
}

void StopApplication() {
  FreeApplicationObjects();
  StopRuntime();
}

}  // namespace platform
