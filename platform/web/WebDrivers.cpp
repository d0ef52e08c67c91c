// SPDX-License-Identifier: Zlib
// The drivers a program can start on in a web page: the page itself, and
// the headless backend.
#include "core/Backends.h"
#include "null/NullBackend.h"
#include "web/WebBackend.h"

const std::vector<const platform::BackendDriver*>& platform::PlatformDrivers() {
  static const std::vector<const BackendDriver*> drivers{&kWebDriver, &kNullDriver};
  return drivers;
}
