// SPDX-License-Identifier: Zlib
#include "box/BoxTextLibraries.h"

#include <dlfcn.h>

namespace platform {

const BoxTextSonames kBoxTextSonames{"libSDL2_ttf-2.0.so.0", "libfontconfig.so.1"};

namespace {

// Never closed: the next box needs them again, and unloading libraries
// that keep state of their own (fontconfig's caches, GLib's, through
// HarfBuzz) or atexit handlers is not safe.
void* Open(const char* soname, std::string& why) {
  // RTLD_NOW: a function that the library's own dependencies lack (an
  // SDL_ttf built for a newer SDL) fails the load here, not in a box.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror's text mostly starts with the name already.
    const char* said = dlerror();
    std::string error = said ? said : "";
    const std::string named = std::string(soname) + ": ";
    if (error.compare(0, named.size(), named) == 0) error.erase(0, named.size());
    why = "cannot load " + std::string(soname) + (error.empty() ? "" : ": " + error);
  }
  return library;
}

template <typename Function>
bool Take(void* library, const char* soname, const char* name, Function& into, std::string& why) {
  into = reinterpret_cast<Function>(dlsym(library, name));
  if (!into) why = std::string(soname) + " has no " + name;
  return into != nullptr;
}

struct Loaded {
  BoxTextLibraries libraries;
  bool ok = false;
  std::string why;
};

}  // namespace

bool LoadBoxTextLibraries(const BoxTextSonames& from, BoxTextLibraries& into, std::string& why) {
  void* ttf = Open(from.sdlTtf, why);
  if (!ttf) return false;
  void* fc = Open(from.fontconfig, why);
  if (!fc) return false;
#define SFERON_TAKE_FROM_TTF(name) \
  if (!Take(ttf, from.sdlTtf, #name, into.name, why)) return false;
#define SFERON_TAKE_FROM_FC(name) \
  if (!Take(fc, from.fontconfig, #name, into.name, why)) return false;
  SFERON_BOX_SDL_TTF_FUNCTIONS(SFERON_TAKE_FROM_TTF)
  SFERON_BOX_FONTCONFIG_FUNCTIONS(SFERON_TAKE_FROM_FC)
#undef SFERON_TAKE_FROM_FC
#undef SFERON_TAKE_FROM_TTF
  return true;
}

const BoxTextLibraries* BoxTextLibrariesLoaded(std::string& why) {
  // A function-local static: C++ makes its one initialization thread-safe.
  static const Loaded loaded = [] {
    Loaded l;
    l.ok = LoadBoxTextLibraries(kBoxTextSonames, l.libraries, l.why);
    return l;
  }();
  if (!loaded.ok) {
    why = loaded.why;
    return nullptr;
  }
  return &loaded.libraries;
}

}  // namespace platform
