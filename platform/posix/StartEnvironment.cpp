// SPDX-License-Identifier: Zlib
#include "posix/StartEnvironment.h"

#include <cstdlib>

namespace platform {

void StartEnvironment::Set(const char* name, const char* value) {
  const char* was = std::getenv(name);
  saved_.push_back({name, was != nullptr, was ? was : ""});
  setenv(name, value, 1);
}

StartEnvironment::~StartEnvironment() {
  // Backwards, so that a name set twice ends as it was first.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->wasSet)
      setenv(it->name.c_str(), it->value.c_str(), 1);
    else
      unsetenv(it->name.c_str());
  }
}

}  // namespace platform
