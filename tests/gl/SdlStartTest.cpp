// SPDX-License-Identifier: Zlib
// What the SDL backend's start leaves out and leaves behind: a view is a
// desktop program, so the screen saver still runs, and the session bus's
// address and the Compose table that SDL is kept from (the view uses no
// D-Bus and takes no text) are the user's again once SDL has started.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/Backends.h"

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

TEST(SdlStartTest, LetsTheScreenSaverRun) {
  std::string error;
  const std::unique_ptr<platform::Backend> backend =
      platform::CreateBackend("offscreen", "sferon-tests", error);
  ASSERT_TRUE(backend) << error;
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// SDL starts with D-Bus turned away and an empty Compose table; both
// variables are the user's again once it has started, set or not.
TEST(SdlStartTest, LeavesTheEnvironmentAsItWas) {
  const struct {
    const char* name;
    const char* userValue;
  } variables[] = {
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
      {"XCOMPOSEFILE", "/home/user/.XCompose"},
  };
  for (const auto& v : variables) {
    const std::optional<std::string> user = Env(v.name);
    for (const std::optional<std::string>& before :
         {std::optional<std::string>(), std::optional<std::string>(v.userValue)}) {
      SCOPED_TRACE(std::string(v.name) + "=" + (before ? *before : "(unset)"));
      SetEnv(v.name, before);
      std::string error;
      const std::unique_ptr<platform::Backend> backend =
          platform::CreateBackend("offscreen", "sferon-tests", error);
      ASSERT_TRUE(backend) << error;
      EXPECT_EQ(Env(v.name), before);
    }
    SetEnv(v.name, user);
  }
}

}  // namespace
