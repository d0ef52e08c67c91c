// SPDX-License-Identifier: Zlib
// A native window's frame fitted to the edges its window manager puts
// around it, told in the order managers tell them: before the map (an
// answer to a request), after the map (a slow manager, or one that says
// nothing and is measured), changed after the fit, or impossible at first.
// The outer frame must come out at the size the form asked for, whatever
// the order. The window's one model is driven as the form and the backend
// drive it: the form's requests through its figures, the manager's edges
// to the native half.
#include "GeometryText.h"
#include "geometry/NativeGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/Scale.h"
#include "geometry/WindowGeometry.h"

namespace {

using platform::ClientRectFor;
using platform::EdgesAround;
using platform::FrameExtents;
using platform::Monitors;
using platform::NativeGeometry;
using platform::Rect;
using platform::Size;
using platform::WindowGeometry;

const FrameExtents kOpenbox{1, 1, 23, 1};
const FrameExtents kThickerTheme{4, 4, 28, 4};

// What a window manager does with what the program asks, as the SDL
// backend drives the model: a client area that takes the sizes set, and
// reports of edges that come when the manager sends them.
struct Window {
  WindowGeometry model;
  NativeGeometry& geometry = model.Native();
  double scale = 1;
  Size client;
  bool sizedByOthers = false;

  // `before` sets the form's figures before its native window is made.
  Window(const Rect& frame, double s = 1, const std::function<void(WindowGeometry&)>& before = {})
      : model(WindowGeometry::ForFrame(frame, true)), scale(s) {
    if (before) {
      before(model);
      model.StartNativeWindow();
    }
    const Rect made = geometry.ClientAsked({}, Monitors{}, scale);
    client = {made.width, made.height};
  }
  void Answered(const FrameExtents& edges) {
    if (const auto fit = geometry.EdgesAnswered(edges, scale)) {
      client = *fit;
      geometry.FittedAt(client);
    }
  }
  void Learnt(const FrameExtents& edges) {
    if (const auto set = geometry.EdgesLearnt(edges, client, sizedByOthers, scale)) {
      client = *set;
      geometry.ClientSet(client);
    }
  }
  // The form asks for another frame, as the backend's AskNativeFrame takes
  // it.
  void Ask(const Rect& frame) {
    model.Form().SetLeft(frame.left);
    model.Form().SetTop(frame.top);
    model.Form().SetWidth(frame.width);
    model.Form().SetHeight(frame.height);
    model.FrameAsked(frame);
    const Rect c = geometry.ClientAsked(geometry.Edges(), Monitors{}, scale);
    client = {c.width, c.height};
    geometry.ClientSet(client);
  }
  Size Outer() const {
    const FrameExtents& e = geometry.Edges();
    return {client.width + e.Across(), client.height + e.Down()};
  }
};

TEST(NativeGeometryTest, TheFrameHasTheSizeAskedWhenEverTheManagerTellsItsEdges) {
  const struct {
    const char* name;
    std::vector<FrameExtents> answered;  // before the map
    std::vector<FrameExtents> learnt;    // after it, in order
    Size client, outer;
  } cases[] = {
      {"answered before the map", {kOpenbox}, {kOpenbox}, {868, 476}, {870, 500}},
      {"a slow manager: known only after the map", {}, {kOpenbox}, {868, 476}, {870, 500}},
      {"no manager: the client is the frame", {}, {}, {870, 500}, {870, 500}},
      {"empty edges are no frame yet", {}, {FrameExtents{}, kOpenbox}, {868, 476}, {870, 500}},
      {"a theme read late keeps the frame's size", {kOpenbox}, {kThickerTheme}, {862, 468}, {870, 500}},
      {"changed twice", {}, {kOpenbox, kThickerTheme, kOpenbox}, {868, 476}, {870, 500}},
      // kwin_x11 first reports its frame window at 1x1: edges from it are
      // negative, and must not be fitted to.
      {"impossible edges, then the real ones",
       {FrameExtents{193, -1062, 169, -668}},
       {FrameExtents{193, -1062, 169, -668}, kOpenbox},
       {868, 476},
       {870, 500}},
      // What kwin_x11 with its Breeze decoration does: the client is held at
      // 0,0 in a frame window still 1x1 at 0,0 right after the map, and the
      // frame extents (a 41-pixel title bar) come a moment later.
      {"kwin_x11: the 1x1 frame holding the client, then its title bar",
       {},
       {FrameExtents{0, -869, 0, -499}, FrameExtents{0, 0, 41, 0}},
       {870, 459},
       {870, 500}},
      {"impossible edges after a fit are not kept to",
       {kOpenbox},
       {FrameExtents{0, -5, 0, 0}},
       {868, 476},
       {870, 500}},
      // dwm, ratpoison, bspwm: an X border, no frame.
      {"an X border", {}, {FrameExtents{2, 2, 2, 2}}, {866, 496}, {870, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w({193, 169, 870, 500});
    for (const auto& e : c.answered) w.Answered(e);
    for (const auto& e : c.learnt) w.Learnt(e);
    EXPECT_EQ(Text(w.client), Text(c.client));
    EXPECT_EQ(Text(w.Outer()), Text(c.outer));
  }
}

TEST(NativeGeometryTest, AClientSizeGivenBeforeTheEdgesIsTheClientsAndTheFrameGrowsAroundIt) {
  const struct {
    const char* name;
    bool widthGiven, heightGiven;
    bool answered;  // else learnt after the map
    double scale;
    Rect frameAfter;  // logical
    Size client;      // device
  } cases[] = {
      {"both, answered", true, true, true, 1, {193, 169, 402, 324}, {400, 300}},
      {"both, after the map", true, true, false, 1, {193, 169, 402, 324}, {400, 300}},
      {"width only", true, false, true, 1, {193, 169, 402, 300}, {400, 276}},
      {"none", false, false, false, 1, {193, 169, 400, 300}, {398, 276}},
      // Edges in device pixels at scale 2: the logical frame grows by half.
      {"at scale 2", true, true, true, 2, {193, 169, 402, 324}, {800, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set by the form before any border was known.
    Window w({193, 169, 400, 300}, c.scale, [&](WindowGeometry& g) {
      if (c.widthGiven) g.Form().SetClientWidth(400);
      if (c.heightGiven) g.Form().SetClientHeight(300);
    });
    ASSERT_EQ(w.geometry.ClientWidthGiven(), c.widthGiven);
    const FrameExtents edges =
        c.scale == 1 ? kOpenbox : FrameExtents{2, 2, 46, 2};  // the same frame, in device pixels
    if (c.answered)
      w.Answered(edges);
    else
      w.Learnt(edges);
    EXPECT_EQ(Text(w.geometry.Frame()), Text(c.frameAfter));
    EXPECT_EQ(Text(w.client), Text(c.client));
    EXPECT_FALSE(w.geometry.ClientWidthGiven());
    EXPECT_FALSE(w.geometry.ClientHeightGiven());
    // Given again once fitted, the form sizes the frame itself.
    w.geometry.GiveClient(true, true);
    EXPECT_FALSE(w.geometry.ClientWidthGiven()) << "after the fit";
  }
}

// Once the user or the manager has sized the window otherwise, new edges
// leave its size alone; so do they while it is maximized, minimized or full
// screen (some managers draw no borders then, and draw them again on the
// restore).
TEST(NativeGeometryTest, EdgesChangedAfterTheFitKeepTheFrameOnlyWhileItHasTheFormsSize) {
  const struct {
    const char* name;
    bool resizedByUser;
    bool sizedByOthers;
    Size client;
    Size back;  // after the old edges come back
  } cases[] = {
      {"the form's size", false, false, {862, 468}, {868, 476}},
      {"resized by the user", true, false, {700, 400}, {862, 468}},
      {"maximized", false, true, {868, 476}, {868, 476}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w({193, 169, 870, 500});
    w.Answered(kOpenbox);
    if (c.resizedByUser) w.client = {700, 400};
    w.sizedByOthers = c.sizedByOthers;
    w.Learnt(kThickerTheme);
    EXPECT_EQ(Text(w.client), Text(c.client));
    // Back at the form's size by the user's hand, it is still not the form's.
    w.sizedByOthers = false;
    if (c.resizedByUser) w.client = {862, 468};
    w.Learnt(kOpenbox);
    EXPECT_EQ(Text(w.client), Text(c.back));
  }
  // The form's own set makes the size the form's again.
  Window w({193, 169, 870, 500});
  w.Answered(kOpenbox);
  w.client = {700, 400};
  w.Learnt(kThickerTheme);
  w.Ask({193, 169, 600, 400});
  w.Learnt(kOpenbox);
  EXPECT_EQ(Text(w.Outer()), "600x400");
}

TEST(NativeGeometryTest, AFrameTheProgramDrawsIsFittedAtOnce) {
  NativeGeometry g({0, 0, 870, 500}, true);
  EXPECT_EQ(Text(g.DrawnFrame({0, 0, 24, 0}, 1)), "870x476");
  EXPECT_TRUE(g.Fitted());
  EXPECT_FALSE(g.EdgesLearnt({0, 0, 24, 0}, {870, 476}, false, 1)) << "the same edges: nothing to do";
}

// The frame of a window measured from the window holding it: kwin_x11's
// frame window is 1x1 at first, which gives edges that cannot be true, and a
// manager that only sets an X border (dwm) holds the window in that border.
TEST(NativeGeometryTest, EdgesMeasuredAreThoseOfAFrameThatHoldsTheClient) {
  const struct {
    const char* name;
    Rect frame, client;
    bool possible;
    FrameExtents edges;
  } cases[] = {
      {"a reparenting manager", {192, 146, 870, 500}, {193, 169, 868, 476}, true, kOpenbox},
      {"an X border of 1", {192, 168, 872, 502}, {193, 169, 870, 500}, true, {1, 1, 1, 1}},
      {"no frame at all", {193, 169, 870, 500}, {193, 169, 870, 500}, true, {}},
      {"kwin_x11's first 1x1 frame window", {0, 0, 1, 1}, {193, 169, 870, 500}, false, {}},
      {"kwin_x11's 1x1 frame window holding the client at 0,0", {0, 0, 1, 1}, {0, 0, 870, 500}, false, {}},
      {"a frame smaller than its client", {190, 150, 500, 300}, {193, 169, 870, 500}, false, {}},
      {"a client left of its frame", {200, 150, 900, 600}, {193, 169, 870, 500}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto edges = EdgesAround(c.frame, c.client);
    ASSERT_EQ(edges.has_value(), c.possible);
    if (edges) {
      EXPECT_EQ(*edges, c.edges);
    }
  }
}

// Where the client area goes for a frame asked, on the monitors and by the
// edges known, and the form's figures read back from where it is.
TEST(NativeGeometryTest, TheClientAskedIsInsideTheFramePlacedOnTheMonitors) {
  const Monitors primaryOnTheRight{1280, 0, {{1280, 0, 1600, 1200}, {0, 176, 1280, 1024}}};
  const struct {
    const char* name;
    Monitors monitors;
    FrameExtents edges;
    double scale;
    Rect frame, client;
    bool readsBack;  // the form's frame is where the client is
  } cases[] = {
      {"one screen, no frame yet", Monitors{}, {}, 1, {193, 169, 870, 500}, {193, 169, 870, 500}, true},
      {"inside the edges", Monitors{}, kOpenbox, 1, {193, 169, 870, 500}, {194, 192, 868, 476}, true},
      {"from the primary's corner",
       primaryOnTheRight,
       kOpenbox,
       1,
       {193, 169, 870, 500},
       {1474, 192, 868, 476},
       true},
      {"off every monitor: onto one",
       primaryOnTheRight,
       {},
       1,
       {-1000, 50, 400, 300},
       {280, 176, 400, 300},
       false},
      {"at scale 2", Monitors{}, {2, 2, 46, 2}, 2, {100, 50, 400, 300}, {202, 146, 796, 552}, true},
      {"a frame smaller than its edges", Monitors{}, kOpenbox, 1, {0, 0, 1, 10}, {1, 23, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowGeometry g = WindowGeometry::ForFrame(c.frame, true);
    const Rect client = g.Native().ClientAsked(c.edges, c.monitors, c.scale);
    EXPECT_EQ(Text(client), Text(c.client));
    if (c.readsBack) {
      EXPECT_EQ(Text(NativeGeometry::FormFrame(client, c.edges, c.monitors, c.scale)), Text(c.frame))
          << "the form's frame read back";
    }
  }
}

// A window the manager was to place keeps the place it chose until the form
// names another; then the manager is told, once.
TEST(NativeGeometryTest, AWindowWithoutAPlaceOfItsOwnTakesOneWhenTheFormNamesOne) {
  NativeGeometry g({0, 0, 870, 500}, false);
  const Rect placedByManager{312, 190, 870, 500};
  EXPECT_FALSE(g.AskFrame({312, 190, 400, 300}, placedByManager)) << "only the size changed";
  EXPECT_FALSE(g.Positioned());
  EXPECT_TRUE(g.AskFrame({20, 190, 400, 300}, placedByManager)) << "a place of its own";
  EXPECT_TRUE(g.Positioned());
  EXPECT_FALSE(g.AskFrame({40, 190, 400, 300}, {20, 190, 400, 300})) << "told once";
}

TEST(NativeGeometryTest, TheClientIsNeverLessThanOnePixel) {
  EXPECT_EQ(Text(ClientRectFor(kOpenbox, {0, 0, 2, 20})), "1x1+1+23");
}

}  // namespace
