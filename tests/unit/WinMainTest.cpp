// SPDX-License-Identifier: Zlib
// The demo's WinMain when creating its main form fails: whatever escapes is
// shown in a message box and the program still ends with 0. The window
// system refuses the window (the class library then throws its Exception),
// or runs out of memory making it (anything else).
#include <memory>
#include <new>
#include <string>

#include "NullFixture.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

namespace {

// A headless window system whose windows cannot be made.
class RefusingBackend : public platform::NullBackend {
 public:
  enum class How { kRefuse, kOutOfMemory };
  explicit RefusingBackend(How how) : how_(how) {}
  bool CreateNativeWindow(HWND, platform::WindowGeometry&, const std::string&) override {
    if (how_ == How::kOutOfMemory) throw std::bad_alloc();
    return false;
  }

 private:
  How how_;
};

TEST(WinMainTest, WhatEscapesIsShownAndTheProgramEndsWithZero) {
  const struct {
    RefusingBackend::How how;
    const char* shown;  // the box's text
  } cases[] = {
      {RefusingBackend::How::kRefuse, "Error creating window."},  // the Exception's own message
      {RefusingBackend::How::kOutOfMemory, ""},                   // no Exception: an empty one
  };
  for (const auto& c : cases) {
    auto backend = std::make_unique<RefusingBackend>(c.how);
    RefusingBackend* refusing = backend.get();
    platform::StartApplication(std::move(backend), "sferon-demo");
    char noCommandLine[] = "";
    EXPECT_EQ(WinMain(nullptr, nullptr, noCommandLine, 1), 0) << c.shown;
    ASSERT_EQ(refusing->boxes.size(), 1u) << c.shown;
    EXPECT_EQ(refusing->boxes[0].text, c.shown);
    EXPECT_EQ(refusing->boxes[0].title, "sferon-demo");
    EXPECT_EQ(refusing->boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONERROR));
    platform::StopApplication();
  }
}

}  // namespace
