// SPDX-License-Identifier: Zlib
// Preloaded into the demo (LD_PRELOAD): LLVM runs out of memory inside
// Mesa's llvmpipe once the program draws, as it does under an address-space
// limit. From the first glClear on, every allocation LLVM makes on the
// main thread throws std::bad_alloc: the first shader compile throws out of
// the driver, and so would any later call that compiles (memory stays
// short), as the release of the context does.
//
// Every form of operator new and delete goes through malloc and free, so
// that memory LLVM gets here and frees elsewhere matches.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<bool> armed{false};

bool OnMainThread() { return syscall(SYS_gettid) == getpid(); }

bool FromLlvm(void* caller) {
  Dl_info info;
  return dladdr(caller, &info) && info.dli_fname && std::strstr(info.dli_fname, "libLLVM");
}

bool ShouldFail(void* caller) { return armed.load() && OnMainThread() && FromLlvm(caller); }

void* Allocate(std::size_t size, void* caller) {
  if (ShouldFail(caller)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

extern "C" void glClear(unsigned mask) {
  using Clear = void (*)(unsigned);
  static const Clear real = reinterpret_cast<Clear>(dlsym(RTLD_NEXT, "glClear"));
  armed = true;
  real(mask);
}

void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ShouldFail(__builtin_return_address(0)) ? nullptr : std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ShouldFail(__builtin_return_address(0)) ? nullptr : std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
