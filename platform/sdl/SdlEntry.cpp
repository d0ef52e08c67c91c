// The process entry on the SDL backend.
#include <cstdio>
#include <string>

#include "Program.h"
#include "SdlBackend.h"

namespace platform {
namespace {

std::string BaseName(const char* path) {
  std::string p = path && *path ? path : "program";
  const auto slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace

int RunProgram(int argc, char** argv, WinMainFunction winMain) {
  const std::string name = BaseName(argc > 0 ? argv[0] : nullptr);
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
  if (!backend) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  if (std::string(backend->Name()) == "x11") {
    InstallDisplayLossHandler(name);
    InstallX11ErrorFilter();
  }
  StartApplication(std::move(backend), name);
  char noCommandLine[] = "";
  const int code = winMain(nullptr, nullptr, noCommandLine, 1);
  StopApplication();
  return code;
}

}  // namespace platform
