// SPDX-License-Identifier: Zlib
#include "core/Backends.h"

namespace platform {
namespace {

// A web page has no SDL; the desktop build has no page.
#ifdef __EMSCRIPTEN__
const BackendDriver* const kDrivers[] = {&kWebDriver, &kNullDriver};
#else
const BackendDriver* const kDrivers[] = {&kSdlDriver, &kOffscreenDriver, &kNullDriver};
#endif

}  // namespace

const BackendDriver* FindBackendDriver(const std::string& name) {
  for (const BackendDriver* driver : kDrivers)
    if (name == driver->name) return driver;
  return nullptr;
}

std::string BackendDriverNames() {
  std::string names;
  for (const BackendDriver* driver : kDrivers)
    names += (names.empty() ? "" : ", ") + std::string(driver->name);
  return names;
}

std::unique_ptr<Backend> CreateBackend(const std::string& name, const std::string& programName,
                                       std::string& error) {
  const BackendDriver* driver = FindBackendDriver(name);
  if (!driver) {
    error = "no backend named \"" + name + "\" (there are: " + BackendDriverNames() + ")";
    return nullptr;
  }
  return driver->create(programName, error);
}

}  // namespace platform
