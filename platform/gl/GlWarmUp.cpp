// SPDX-License-Identifier: Zlib
#include "gl/GlWarmUp.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The folder a loaded library came from.
std::string FolderOf(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return "";
  const std::string path = map->l_name;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// SDL's GL library on Linux (SDL_OPENGL_LIBRARY names another). Mesa keeps
// its drivers in dri/ beside it; the software one is what a display without
// a GPU of its own gets (Xvfb, most remote ones). Debian's Mesa builds every
// driver into one file under many names, and a GPU's driver needs the same
// LLVM, so loading that one loads what any of them needs.
std::vector<void*> LoadGlAndItsDriver() {
  std::vector<void*> handles;
  void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
  if (!gl) return handles;
  handles.push_back(gl);
  // libGL dispatches GLX to the vendor library the X server names; Mesa's is
  // what GLX's first call on a display loads there (with nine small xcb
  // libraries), on the way to the driver.
  if (void* vendor = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL)) handles.push_back(vendor);
  const std::string folder = FolderOf(gl);
  if (folder.empty()) return handles;
  if (void* driver = dlopen((folder + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL))
    handles.push_back(driver);
  return handles;
}

}  // namespace

bool IndirectGlInEnvironment() {
  const char* value = std::getenv("LIBGL_ALWAYS_INDIRECT");
  return value && *value && std::strcmp(value, "0") != 0;
}

GlLibraryWarmUp::GlLibraryWarmUp() {
  if (IndirectGlInEnvironment() || std::getenv("LIBGL_DRIVERS_PATH") || std::getenv("SDL_OPENGL_LIBRARY"))
    return;
  loader_ = std::thread([this] { handles_ = LoadGlAndItsDriver(); });
}

GlLibraryWarmUp::~GlLibraryWarmUp() {
  Finish();
  for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) dlclose(*it);
}

void GlLibraryWarmUp::Finish() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace platform
