// SPDX-License-Identifier: Zlib
// The monitors and their work areas are kept between the window system's
// word that they changed: SDL reads the work area from the X server each
// time it is asked, so listing them for every read of a window's frame was
// a round trip per monitor each time. A frame read asks the server nothing;
// a work area set afterwards (a panel that came) is followed all the same.
// A form made in this process on the test's Xvfb, with no window manager:
// its window goes exactly where the program puts it.
#include <gtest/gtest.h>

#include "PlatformOnDisplay.h"
#include "XClient.h"
#include "XRequests.h"
#include "XServer.h"
#include "core/Runtime.h"
#include "vcl/Forms.h"

namespace sferon::test {
namespace {

TEST(MonitorsKeptTest, AFrameReadAsksTheServerNothingAndANewWorkAreaIsFollowed) {
  XServer server;
  PlatformOnDisplay platform(server);
  XClient x(server.DisplayName());
  auto* form = new TForm(Application);
  form->Caption = "kept";
  form->Left = 100;
  form->Top = -50;  // above the screen: its title bar is moved onto the work area
  form->Width = 400;
  form->Height = 300;
  form->Show();
  const WindowId w = x.WaitForWindow(
      [&](WindowId id) { return x.Viewable(id) && x.GetTitle(id).value_or("") == "kept"; }, 10);
  ASSERT_NE(w, 0u) << x.DescribeWindows();
  EXPECT_EQ(x.GetGeometry(w).value_or(Rect{}).y, 0) << "on the screen's top edge";

  const SdlConnection sdl;
  ASSERT_TRUE(sdl.Found());
  platform::Backend& backend = platform::Runtime().TheBackend();
  const unsigned long before = sdl.NextSequence();
  for (int i = 0; i < 10; ++i) backend.NativeFrame(form->Handle);
  EXPECT_EQ(sdl.NextSequence(), before) << "requests made for ten frame reads";

  // A panel along the top: the next frame asked for is kept below it.
  SetWorkArea(x, 0, 100, x.ScreenWidth(), x.ScreenHeight() - 100);
  int top = -60;
  int y = 0;
  PlatformOnDisplay::HandleMessagesUntil(
      [&] {
        form->Top = top = top == -60 ? -50 : -60;
        y = x.GetGeometry(w).value_or(Rect{}).y;
        return y == 100;
      },
      5);
  EXPECT_EQ(y, 100) << "the frame's top on the new work area";
}

}  // namespace
}  // namespace sferon::test
