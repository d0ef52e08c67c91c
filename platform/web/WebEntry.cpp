// SPDX-License-Identifier: Zlib
// The browser backend's entry in the driver table.
#include "core/Backends.h"
#include "web/WebBackend.h"

namespace platform {
namespace {

std::unique_ptr<Backend> CreateWeb(const std::string&, std::string& error) {
  return WebBackend::Create(error);
}

}  // namespace

const BackendDriver kWebDriver{"web", "a web page: canvases, WebGL and the page's events", CreateWeb};

}  // namespace platform
