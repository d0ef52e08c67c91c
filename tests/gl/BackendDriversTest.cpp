// SPDX-License-Identifier: Zlib
// Backends chosen by name from Linux's driver table: the name picks the
// driver (no name the first, sdl), a driver named in code wins over SDL_VIDEODRIVER for that start
// only, and a name no driver has fails with the names there are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Backends.h"

namespace {

// SDL_VIDEODRIVER set for the life of the object, as a user might have it.
class ScopedVideoDriver {
 public:
  explicit ScopedVideoDriver(const char* driver) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    if (before) before_ = before;
    had_ = before != nullptr;
    setenv("SDL_VIDEODRIVER", driver, 1);
  }
  ~ScopedVideoDriver() {
    if (had_)
      setenv("SDL_VIDEODRIVER", before_.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }

 private:
  bool had_ = false;
  std::string before_;
};

TEST(BackendDriversTest, EachNameStartsItsOwnBackend) {
  const struct {
    const char* name;
    const char* started;  // the backend's Name()
  } cases[] = {{"null", "null"}, {"offscreen", "offscreen"}};
  for (const auto& c : cases) {
    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::CreateBackend(c.name, "sferon-tests", error);
    ASSERT_TRUE(backend) << c.name << ": " << error;
    EXPECT_STREQ(backend->Name(), c.started) << c.name;
  }
}

TEST(BackendDriversTest, OffscreenWinsOverTheEnvironmentForItsStartOnly) {
  ScopedVideoDriver dummy("dummy");
  std::string error;
  {
    std::unique_ptr<platform::Backend> offscreen =
        platform::CreateBackend("offscreen", "sferon-tests", error);
    ASSERT_TRUE(offscreen) << error;
    EXPECT_STREQ(offscreen->Name(), "offscreen");
  }
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy") << "the environment is the user's";
  // The sdl driver takes a driver asked for by name in the environment.
  std::unique_ptr<platform::Backend> sdl = platform::CreateBackend("sdl", "sferon-tests", error);
  ASSERT_TRUE(sdl) << error;
  EXPECT_STREQ(sdl->Name(), "dummy") << "the offscreen driver must not outlive its own start";
}

TEST(BackendDriversTest, AnUnknownNameFailsWithTheNamesThereAre) {
  std::string error;
  EXPECT_FALSE(platform::CreateBackend("wayland", "sferon-tests", error));
  EXPECT_EQ(error, "no backend named \"wayland\" (there are: sdl, offscreen, null)");
  EXPECT_EQ(platform::FindBackendDriver("wayland"), nullptr);
  ASSERT_NE(platform::FindBackendDriver("sdl"), nullptr);
  EXPECT_STREQ(platform::FindBackendDriver("sdl")->name, "sdl");
  // No name is the one a program starts on.
  EXPECT_EQ(platform::FindBackendDriver(""), platform::FindBackendDriver("sdl"));
}

}  // namespace
