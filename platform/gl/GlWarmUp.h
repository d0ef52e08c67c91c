// SPDX-License-Identifier: Zlib
// Loading GL is the dearest part of a start: SDL loads libGL when the first
// GL window is made, and with it Mesa's driver, which pulls in LLVM (some
// 20 ms of relocation on an idle machine, longer than the whole start of
// SDL's video before it). Loading a library needs no display, so a thread
// loads the same ones while SDL's video starts; SDL's own load then finds
// them in the process and only sets GL up.
#pragma once

#include <thread>
#include <vector>

namespace platform {

// LIBGL_ALWAYS_INDIRECT asks for indirect GLX: set, and not to 0.
bool IndirectGlInEnvironment();

class GlLibraryWarmUp {
 public:
  // Starts the loading, unless the environment asks for GL that loads no
  // driver of ours (indirect GLX) or from elsewhere than where it looks.
  GlLibraryWarmUp();
  // Made away with once GL's own load holds what it uses (or when GL is
  // never loaded): ours go, and a driver loaded here that GL did not take
  // (another one for the GPU) with them.
  ~GlLibraryWarmUp();
  GlLibraryWarmUp(const GlLibraryWarmUp&) = delete;
  GlLibraryWarmUp& operator=(const GlLibraryWarmUp&) = delete;

  // Returns once the loading is over, so that GL's own load does not wait
  // on the loader inside SDL.
  void Finish();

 private:
  std::thread loader_;
  std::vector<void*> handles_;
};

}  // namespace platform
