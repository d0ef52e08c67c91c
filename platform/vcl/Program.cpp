#include "Program.h"

#include "Forms.h"
#include "Runtime.h"

namespace platform {

void StartApplication(std::unique_ptr<Backend> backend, std::string programName) {
  StartRuntime(std::move(backend), std::move(programName));
  Application = new TApplication(nullptr);
  Screen = new TScreen(nullptr);
}

void StopApplication() {
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
  StopRuntime();
}

}  // namespace platform
