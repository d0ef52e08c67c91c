// SPDX-License-Identifier: Zlib
// The browser backend's entry in the driver table.
#include "core/Backends.h"
#include "web/WebBackend.h"

namespace platform {
namespace {

// A page always has what the backend needs; without WebGL it is the view's
// contexts that fail, and it says so.
std::unique_ptr<Backend> CreateWeb(const std::string&, std::string&) { return WebBackend::Create(); }

}  // namespace

const BackendDriver kWebDriver{"web", "a web page: canvases, WebGL and the page's events", CreateWeb};

}  // namespace platform
