// SPDX-License-Identifier: Zlib
// On Wayland the program draws its window's title bar itself (libdecor),
// so its frame's edges are known as soon as the window is made: a client
// size the form was given before then is still the client area got, the
// frame grown around it, as on X11 and Windows. A form made in this
// process, a client of weston nested in the test's own X server (a window
// that draws nothing, as this one, is not shown there: what SDL says of it
// is read instead).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "WestonServer.h"
#include "XServer.h"
#include "core/Backends.h"
#include "core/Runtime.h"
#include "vcl/Forms.h"
#include "vcl/Program.h"
#include "widgetset/StartOnBackend.h"

namespace sferon::test {
namespace {

TEST(WaylandClientSizeTest, AClientSizeGivenBeforeTheWindowIsTheClientAreaGot) {
  XServer x;
  WestonServer weston(x, {});
  for (const auto& [name, value] : weston.ClientEnv()) setenv(name.c_str(), value.c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::CreateBackend("sdl", "sferon-e2e", error);
  ASSERT_TRUE(backend) << error;
  platform::StartApplication(std::move(backend), "sferon-e2e");
  auto* form = new TForm(Application);
  form->Caption = "client early";
  form->ClientWidth = 400;
  form->ClientHeight = 300;
  form->Show();
  for (int i = 0; i < 10; ++i) Application->ProcessMessages();
  const platform::Size client = platform::Runtime().TheBackend().NativeClientSize(form->Handle);
  EXPECT_EQ(client.width, 400) << "the window's client area";
  EXPECT_EQ(client.height, 300) << "the window's client area";
  EXPECT_EQ(form->ClientWidth, 400);
  EXPECT_EQ(form->ClientHeight, 300);
  EXPECT_EQ(form->Width, 400);
  EXPECT_GT(form->Height, 300) << "the title bar is the frame's";
  platform::StopApplication();
}

}  // namespace
}  // namespace sferon::test
