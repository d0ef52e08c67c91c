// SPDX-License-Identifier: Zlib
// What the message boxes' load of SDL_ttf and fontconfig says when a file
// is not there, or is not the library it is named for: that reason is
// what a box that cannot be shown writes to standard error.
#include "box/BoxTextLibraries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::BoxTextLibraries;
using platform::BoxTextSonames;
using platform::kBoxTextSonames;
using platform::LoadBoxTextLibraries;

TEST(BoxTextLibraries, AMissingLibraryOrFunctionIsNamedInTheReason) {
  const char* ttf = kBoxTextSonames.sdlTtf;
  const char* fc = kBoxTextSonames.fontconfig;
  const struct {
    const char* what;
    BoxTextSonames from;
    std::string reasonStart;  // empty: loaded
    std::string reasonHas;    // and the loader's own word
  } cases[] = {
      {"the system's", {ttf, fc}, "", ""},
      {"no SDL_ttf",
       {"libsferon-absent-ttf.so.0", fc},
       "cannot load libsferon-absent-ttf.so.0: ",
       "No such file"},
      {"no fontconfig",
       {ttf, "libsferon-absent-fc.so.1"},
       "cannot load libsferon-absent-fc.so.1: ",
       "No such file"},
      {"fontconfig for SDL_ttf", {fc, fc}, std::string(fc) + " has no TTF_", ""},
      {"SDL_ttf for fontconfig", {ttf, ttf}, std::string(ttf) + " has no Fc", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoxTextLibraries libraries;
    std::string why;
    const bool loaded = LoadBoxTextLibraries(c.from, libraries, why);
    if (c.reasonStart.empty()) {
      EXPECT_TRUE(loaded) << why;
      EXPECT_EQ(why, "");
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(why.rfind(c.reasonStart, 0), 0u) << why;
    EXPECT_NE(why.find(c.reasonHas), std::string::npos) << why;
  }
}

}  // namespace
