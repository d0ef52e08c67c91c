// SPDX-License-Identifier: Zlib
#include "core/Backends.h"

namespace platform {

const BackendDriver* FindBackendDriver(const std::string& name) {
  const std::vector<const BackendDriver*>& drivers = PlatformDrivers();
  if (name.empty()) return drivers.empty() ? nullptr : drivers.front();
  for (const BackendDriver* driver : drivers)
    if (name == driver->name) return driver;
  return nullptr;
}

std::string BackendDriverNames() {
  std::string names;
  for (const BackendDriver* driver : PlatformDrivers())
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
