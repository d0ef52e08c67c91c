// SPDX-License-Identifier: Zlib
// One window's geometry as one model, through a window's life as the form
// and the SDL backend drive it: the form's requests go in through its
// figures and reach the native half only through the model (the client
// sizes given before any border was known among them), the manager's
// edges are reported to the native half, and the form reads the frame and
// the client area back. Whatever the order, the form's figures and the
// window's frame agree with what the form asked.
#include "GeometryText.h"
#include "geometry/WindowGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::FrameExtents;
using platform::Monitors;
using platform::NativeGeometry;
using platform::Rect;
using platform::Size;
using platform::WindowGeometry;
using platform::WindowState;

const FrameExtents kOpenbox{1, 1, 23, 1};

// A window system with one manager, at scale 1 on one screen, and the form
// over it: each step does what the form's half (vcl/FormWindow) and the
// backend (sdl/SdlWindow.cpp) do with the model.
struct Life {
  WindowGeometry model;
  bool made = false;
  FrameExtents edges;  // the manager's, once it told them
  Rect client;         // the native window's client area

  Size ClientSize() const { return {client.width, client.height}; }
  // The frame as the backend reads it for the form.
  Rect Read() const { return NativeGeometry::FormFrame(client, edges, Monitors{}, 1); }
  // The form reads the window and takes its size report, as after every
  // change (FormWindow's SyncClientSize and TakeSize).
  void Report() {
    model.Form().Measured(Read(), ClientSize());
    model.Form().Sized(WindowState::Restored, ClientSize(), Read());
  }
  void Make() {
    model.StartNativeWindow();
    client = model.Native().ClientAsked({}, Monitors{}, 1);
    made = true;
    model.Form().Created(Read(), ClientSize());
    model.Form().Measured(Read(), ClientSize());
  }
  // The program set one of the form's figures: with a window, the backend
  // takes the frame asked and sets the client area the model answers.
  void Set(const std::function<void(platform::FormGeometry&)>& set) {
    set(model.Form());
    if (!made) return;
    model.FrameAsked(Read());
    client = model.Native().ClientAsked(edges, Monitors{}, 1);
    model.Native().ClientSet(ClientSize());
    Report();
  }
  // The manager says which frame it puts round the window, before the map.
  void Answer(const FrameExtents& e) {
    const auto fit = model.Native().EdgesAnswered(e, 1);
    ASSERT_TRUE(fit);
    edges = e;
    client.width = fit->width;
    client.height = fit->height;
    model.Native().FittedAt(ClientSize());
    Report();
  }
  // The program draws the frame itself (libdecor on Wayland), known as the
  // window is made.
  void Draw(const FrameExtents& e) {
    const Size inside = model.Native().DrawnFrame(e, 1);
    edges = e;
    client.width = inside.width;
    client.height = inside.height;
    Report();
  }
};

const auto kClient400x300 = [](platform::FormGeometry& f) {
  f.SetClientWidth(400);
  f.SetClientHeight(300);
};

TEST(WindowGeometryTest, TheFormsRequestsReachTheNativeWindowThroughTheModel) {
  const struct {
    const char* name;
    std::function<void(Life&)> steps;
    Rect frame;        // the form's Left, Top, Width and Height at the end
    Size client;       // its ClientWidth and ClientHeight, and the window's client area
    Rect nativeFrame;  // the frame the native half asks for
  } cases[] = {
      {"a client size given before the window",
       [](Life& l) {
         l.Set(kClient400x300);
         l.Make();
         l.Answer(kOpenbox);
       },
       {0, 0, 402, 324},
       {400, 300},
       {0, 0, 402, 324}},
      {"given after the window was made, before the edges were known",
       [](Life& l) {
         l.Make();
         l.Set(kClient400x300);
         l.Answer(kOpenbox);
       },
       {0, 0, 402, 324},
       {400, 300},
       {0, 0, 402, 324}},
      {"then a frame width, which wins",
       [](Life& l) {
         l.Set(kClient400x300);
         l.Set([](platform::FormGeometry& f) { f.SetWidth(500); });
         l.Make();
         l.Answer(kOpenbox);
       },
       {0, 0, 500, 324},
       {498, 300},
       {0, 0, 500, 324}},
      {"set once the edges are known: the frame less them",
       [](Life& l) {
         l.Make();
         l.Answer(kOpenbox);
         l.Set(kClient400x300);
       },
       {0, 0, 402, 324},
       {400, 300},
       {0, 0, 402, 324}},
      {"a frame the program draws, round a client size given before the window",
       [](Life& l) {
         l.Set(kClient400x300);
         l.model.StartNativeWindow();
         l.client = l.model.Native().ClientAsked({}, Monitors{}, 1);
         l.made = true;
         l.Draw({0, 0, 24, 0});
       },
       {0, 0, 400, 324},
       {400, 300},
       {0, 0, 400, 324}},
      {"a frame size, made again after the window was gone",
       [](Life& l) {
         l.Make();
         l.Answer(kOpenbox);
         l.Set([](platform::FormGeometry& f) { f.SetWidth(700); });
         l.model.WindowGone();
         l.edges = {};
         l.made = false;
         l.Make();
         l.Answer(kOpenbox);
       },
       {0, 0, 700, 480},
       {698, 456},
       {0, 0, 700, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Life l;
    c.steps(l);
    EXPECT_EQ(Text(l.model.Form().Frame()), Text(c.frame));
    EXPECT_EQ(Text(l.model.Form().Client()), Text(c.client));
    EXPECT_EQ(Text(l.ClientSize()), Text(c.client)) << "the window's own client area";
    EXPECT_EQ(Text(l.model.Native().Frame()), Text(c.nativeFrame));
    EXPECT_TRUE(l.model.Native().Fitted());
    EXPECT_FALSE(l.model.Form().ClientWidthGiven()) << "the borders are known now";
    EXPECT_FALSE(l.model.Native().ClientWidthGiven());
  }
}

// A form without a place of its own is where the manager put it, and the
// manager is told to keep a place the form names, once.
TEST(WindowGeometryTest, TheManagersPlaceIsKeptUntilTheFormNamesOne) {
  WindowGeometry g;
  g.StartNativeWindow();
  EXPECT_FALSE(g.Native().Positioned());
  const Rect placedByManager{312, 190, 640, 480};
  g.Form().Moved(placedByManager, {638, 456});
  g.Form().SetWidth(500);
  EXPECT_FALSE(g.FrameAsked(placedByManager)) << "only the size changed";
  EXPECT_FALSE(g.Native().Positioned());
  g.Form().SetLeft(20);
  EXPECT_TRUE(g.FrameAsked(placedByManager)) << "a place of its own";
  EXPECT_TRUE(g.Native().Positioned());
  EXPECT_EQ(Text(g.Native().Frame()), "500x480+20+190");
  g.Form().SetTop(40);
  EXPECT_FALSE(g.FrameAsked({20, 190, 500, 480})) << "told once";

  g.WindowGone();
  g.StartNativeWindow();
  EXPECT_TRUE(g.Native().Positioned()) << "a window made again goes where the form said";
}

TEST(WindowGeometryTest, AWindowOfNoFormsIsStartedAtItsFrame) {
  const WindowGeometry placed = WindowGeometry::ForFrame({200, 150, 640, 400}, true);
  EXPECT_EQ(Text(placed.Native().Frame()), "640x400+200+150");
  EXPECT_TRUE(placed.Native().Positioned());
  const WindowGeometry unplaced = WindowGeometry::ForFrame({200, 150, 64, 64}, false);
  EXPECT_EQ(Text(unplaced.Native().Frame()), "64x64+0+0");
  EXPECT_FALSE(unplaced.Native().Positioned());
}

}  // namespace
