// SPDX-License-Identifier: Zlib
// Variables set in the environment while SDL's video starts (SdlInit.cpp
// says which and why), and put back as they were when this is destroyed,
// for child processes and the rest of the program.
#pragma once

#include <string>
#include <vector>

namespace platform {

class StartEnvironment {
 public:
  StartEnvironment() = default;
  ~StartEnvironment();
  StartEnvironment(const StartEnvironment&) = delete;
  StartEnvironment& operator=(const StartEnvironment&) = delete;

  void Set(const char* name, const char* value);

 private:
  struct Saved {
    std::string name;
    bool wasSet;
    std::string value;
  };
  std::vector<Saved> saved_;
};

}  // namespace platform
