// The real sferon-demo as a Wayland client: weston runs nested in the
// test's own Xvfb, and the demo gets WAYLAND_DISPLAY and no X display. The
// test reads weston's output window with XGetImage, plays input into it
// through XTest, and reads the demo's title and place from weston's scene
// graph (a Wayland client's title cannot be read from the X side).
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "ChildProcess.h"
#include "DemoSession.h"
#include "PngWriter.h"
#include "WestonServer.h"
#include "XClient.h"  // Image and its pixel counts
#include "XServer.h"

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace sferon::test {
namespace {

using Box = WestonServer::Box;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// weston's output window, seen from the X server: its pixels, and input
// into it. weston takes the pointer's place from X only when the pointer
// enters its window and from then on adds up the moves (clamped to the
// output), so a pointer is placed by leaving the window and coming back.
class NestedScreen {
 public:
  NestedScreen(const XServer& x, const WestonServer& weston)
      : scale_(weston.GetOptions().scale),
        outputWidth_(weston.GetOptions().width * scale_),
        outputHeight_(weston.GetOptions().height * scale_) {
    dpy_ = XOpenDisplay(x.DisplayName().c_str());
    if (!dpy_) throw std::runtime_error("cannot connect to " + x.DisplayName());
    window_ = weston.OutputWindow();
    Window child;
    if (!XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), 0, 0, &originX_, &originY_, &child))
      throw std::runtime_error("weston's output window is not on this X server");
    // The X server is larger than the window: its far corner is outside.
    awayX_ = DisplayWidth(dpy_, DefaultScreen(dpy_)) - 1;
    awayY_ = DisplayHeight(dpy_, DefaultScreen(dpy_)) - 1;
    // The keyboard stays with weston wherever the pointer goes. With the X
    // focus following the pointer, weston's keyboard focus went and came
    // back with the pointer, and a key typed after that was now and then
    // lost (2 runs in 8).
    XSetInputFocus(dpy_, window_, RevertToParent, CurrentTime);
    XSync(dpy_, False);
  }
  ~NestedScreen() { XCloseDisplay(dpy_); }
  NestedScreen(const NestedScreen&) = delete;
  NestedScreen& operator=(const NestedScreen&) = delete;

  // The device pixels that show a box given in logical units.
  Image Capture(const Box& box) {
    const int x = PixelX(box.x), y = PixelY(box.y);
    const int w = static_cast<int>(std::lround(box.width * scale_));
    const int h = static_cast<int>(std::lround(box.height * scale_));
    Image image(w, h);
    XImage* xi = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, w, h, AllPlanes, ZPixmap);
    if (!xi) return Image();
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        const unsigned long p = XGetPixel(xi, col, row);
        image.setPixel(col, row,
                       {Channel(p, xi->red_mask), Channel(p, xi->green_mask), Channel(p, xi->blue_mask)});
      }
    XDestroyImage(xi);
    return image;
  }

  // weston keeps drawing its cursor where the pointer left its window; so
  // the pointer leaves through the output's far corner, where the cursor's
  // image falls outside the output.
  void PointerAway() {
    Motion(awayX_, awayY_);
    Motion(originX_ + outputWidth_ - 1, originY_ + outputHeight_ - 1);
    Motion(awayX_, awayY_);
  }
  // Leaves weston's window and enters it again at a logical point.
  void PointerTo(double x, double y) {
    Motion(awayX_, awayY_);
    Motion(PixelX(x), PixelY(y));
  }
  // A move inside the window, which weston sees as the difference.
  void MoveTo(double x, double y) { Motion(PixelX(x), PixelY(y)); }
  void Button(int button, bool down) {
    XTestFakeButtonEvent(dpy_, button, down, CurrentTime);
    XSync(dpy_, False);
  }
  void TapKey(KeySym keysym) {
    const KeyCode code = XKeysymToKeycode(dpy_, keysym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XSync(dpy_, False);
  }

 private:
  static uint8_t Channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
  }
  int PixelX(double x) const { return originX_ + static_cast<int>(std::lround(x * scale_)); }
  int PixelY(double y) const { return originY_ + static_cast<int>(std::lround(y * scale_)); }
  void Motion(int rootX, int rootY) {
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rootX, rootY, CurrentTime);
    XSync(dpy_, False);
  }

  Display* dpy_ = nullptr;
  Window window_ = 0;
  int scale_ = 1;
  int outputWidth_ = 0, outputHeight_ = 0;  // device pixels
  int originX_ = 0, originY_ = 0;
  int awayX_ = 0, awayY_ = 0;
};

// An Xvfb, weston on it, and the demo as weston's client.
class WaylandSession {
 public:
  // The output in logical units: room for the demo's 870x500 and its title bar.
  static constexpr int kOutputWidth = 1000;
  static constexpr int kOutputHeight = 600;

  explicit WaylandSession(int scale) {
    XServer::Options xo;
    xo.width = kOutputWidth * scale + 64;
    xo.height = kOutputHeight * scale + 64;
    x_ = std::make_unique<XServer>(xo);
    WestonServer::Options wo;
    wo.width = kOutputWidth;
    wo.height = kOutputHeight;
    wo.scale = scale;
    weston_ = std::make_unique<WestonServer>(*x_, wo);
    screen_ = std::make_unique<NestedScreen>(*x_, *weston_);
    // The X server puts the pointer in the middle of its screen, which is
    // where weston's cursor would cover the demo.
    screen_->PointerAway();
  }

  // Starts the demo with no X display; askForWayland sets SDL_VIDEODRIVER.
  // Waits until weston shows its window with the scene drawn in it.
  void Start(bool askForWayland = true) {
    auto env = DemoEnvironment(*x_);
    env.erase("DISPLAY");
    for (const auto& [name, value] : weston_->ClientEnv()) env[name] = value;
    std::vector<std::string> unset = {"DISPLAY", "WAYLAND_SOCKET"};
    if (askForWayland)
      env["SDL_VIDEODRIVER"] = "wayland";
    else
      unset.push_back("SDL_VIDEODRIVER");
    demo_ = std::make_unique<ChildProcess>(SFERON_DEMO_PATH, std::vector<std::string>{}, env, unset);
    const auto view = weston_->WaitForToplevel(
        demo_->Pid(), [](const WestonServer::View& v) { return v.box.width > 0; }, 30);
    ASSERT_TRUE(view) << "weston never showed the demo's window\n" << Diagnostics();
    window_ = *view;
    ASSERT_TRUE(WaitUntil([&] { return LooksLikeTheScene(Shot()); }, 30)) << "the scene was never drawn\n"
                                                                          << Diagnostics();
  }

  WestonServer& Weston() { return *weston_; }
  NestedScreen& Screen() { return *screen_; }
  ChildProcess& Demo() { return *demo_; }
  // The demo's window (its client area) as weston placed it, logical units.
  const Box& Client() const { return window_.box; }
  Image Shot() { return screen_->Capture(window_.box); }
  // Waits until the demo's title satisfies pred; returns the last title seen.
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds = 10) {
    std::string last;
    weston_->WaitForToplevel(
        demo_->Pid(),
        [&](const WestonServer::View& v) {
          last = v.title;
          return pred(last);
        },
        seconds);
    return last;
  }
  std::string Diagnostics() {
    std::string text = "weston's scene graph:\n" + weston_->SceneGraph();
    if (demo_) text += "\ndemo stdout:\n" + demo_->Stdout() + "\ndemo stderr:\n" + demo_->Stderr();
    text += "\nweston's log (end):\n" + Tail(weston_->Log(), 3000);
    return text;
  }

 private:
  static std::string Tail(const std::string& s, size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
  }

  // Destroyed in reverse: the demo, then weston, then the X server.
  std::unique_ptr<XServer> x_;
  std::unique_ptr<WestonServer> weston_;
  std::unique_ptr<NestedScreen> screen_;
  std::unique_ptr<ChildProcess> demo_;
  WestonServer::View window_;
};

// The Phi figure of a camera caption ("Kamera: R=10, Phi=273, ..."), or
// NaN if the caption is another.
double PhiIn(const std::string& caption) {
  const auto at = caption.find("Phi=");
  if (!StartsWith(caption, "Kamera: ") || at == std::string::npos) return std::nan("");
  return std::strtod(caption.c_str() + at + 4, nullptr);
}

TEST(WaylandTest, ShowsTheSceneInADecoratedWindowTitledWithTheCaption) {
  WaylandSession s(1);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  // Width and Height of the form resource, and no frame of the program's own.
  EXPECT_EQ(s.Client().width, 870);
  EXPECT_EQ(s.Client().height, 500);

  const auto views = s.Weston().Views();
  std::string title;
  for (const auto& v : views)
    if (v.role == "xdg_toplevel" && v.pid == s.Demo().Pid()) title = v.title;
  EXPECT_TRUE(StartsWith(title, "Sferon, OpenGL ")) << title;

  // weston draws no decorations; libdecor's plugin draws a title bar as a
  // subsurface right above the client area, as wide as it.
  bool titleBar = false;
  for (const auto& v : views)
    if (v.role == "wl_subsurface" && v.pid == s.Demo().Pid() && v.box.x == s.Client().x &&
        v.box.width == s.Client().width && v.box.y + v.box.height == s.Client().y && v.box.height >= 10)
      titleBar = true;
  EXPECT_TRUE(titleBar) << "no title bar (libdecor-0-plugin-1-cairo missing?)\n" << s.Diagnostics();
}

TEST(WaylandTest, StartsOnWaylandWithoutBeingAskedWhenThereIsNoXDisplay) {
  WaylandSession s(1);
  s.Start(/*askForWayland=*/false);
  ASSERT_FALSE(HasFatalFailure());
}

TEST(WaylandTest, EscEndsItWithSuccess) {
  WaylandSession s(1);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  // Keys go to the window weston has activated, the one it just mapped,
  // wherever the pointer is.
  s.Screen().TapKey(XK_Escape);
  const ExitStatus status = s.Demo().WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

TEST(WaylandTest, TerminateEndsItWithSuccess) {
  WaylandSession s(1);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  s.Demo().Signal(SIGTERM);
  const ExitStatus status = s.Demo().WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

// At either scale a drag is measured in window units, 5 to a degree.
TEST(WaylandTest, LeftDragTurnsTheSceneADegreePerFiveWindowUnits) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    WaylandSession s(scale);
    s.Start();
    ASSERT_FALSE(HasFatalFailure());
    const Box& c = s.Client();
    const double x = c.x + c.width / 2 - 100, y = c.y + c.height / 2;
    s.Screen().PointerTo(x, y);
    s.Screen().Button(1, true);  // stops the spin

    s.Screen().MoveTo(x + 50, y);
    const std::string first = s.WaitForTitle([](const std::string& t) { return !std::isnan(PhiIn(t)); });
    ASSERT_FALSE(std::isnan(PhiIn(first))) << "no camera caption after a drag: " << first << "\n"
                                           << s.Diagnostics();
    const Image before = s.Shot();

    s.Screen().MoveTo(x + 100, y);
    const double expected = std::fmod(PhiIn(first) + 10, 360);
    const std::string second = s.WaitForTitle([&](const std::string& t) { return PhiIn(t) == expected; });
    EXPECT_EQ(PhiIn(second), expected) << first << " -> " << second;
    EXPECT_TRUE(WaitUntil([&] { return CountDifferingPixels(before, s.Shot(), 8) > 1000; }, 10))
        << "the picture did not turn";
    s.Screen().Button(1, false);
  }
}

// Pixels that are none of the colours the demo draws with. A picture drawn
// smaller and filtered up to the output's scale has them along every edge.
size_t BlendedPixels(const Image& image) {
  static const Rgb kDrawn[] = {{0, 0, 0},     {255, 0, 0},     {0, 255, 0},    {0, 0, 255},
                               {255, 255, 0}, {255, 255, 255}, {100, 100, 255}};
  size_t blended = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb p = image.pixel(x, y);
      bool drawn = false;
      for (const Rgb& c : kDrawn)
        drawn = drawn || (std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8);
      if (!drawn) ++blended;
    }
  return blended;
}

// The scene's own colours in one quarter of the picture (0 top left, then
// clockwise).
size_t SceneInQuarter(const Image& image, int quarter) {
  const int w = image.width / 2, h = image.height / 2;
  const Rect area{quarter == 1 || quarter == 2 ? w : 0, quarter >= 2 ? h : 0, w, h};
  size_t n = 0;
  for (const Rgb c : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{255, 255, 0}})
    n += CountPixelsNear(image, c, 8, area);
  return n;
}

TEST(WaylandTest, DrawsWithEveryPixelOfAScaledOutput) {
  WaylandSession s(2);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  // The window keeps its size in window units; weston gives it twice the pixels.
  EXPECT_EQ(s.Client().width, 870);
  EXPECT_EQ(s.Client().height, 500);
  const Image shot = s.Shot();
  ASSERT_EQ(shot.width, 1740);
  ASSERT_EQ(shot.height, 1000);
  // Drawn with the surface's own pixels, not drawn at half the size and
  // filtered up (which leaves some 18,000 blends along the edges).
  EXPECT_LT(BlendedPixels(shot), 200u);
  // The viewport is the whole surface: the scene reaches into every quarter
  // around the centre, whatever its angles (with the client size as the
  // viewport it fills only the bottom left one).
  for (int q = 0; q < 4; ++q) EXPECT_GT(SceneInQuarter(shot, q), 100u) << "quarter " << q;
  if (HasFailure()) WritePng("wayland-scale2.png", shot);
}

// The message box is our own on Wayland too: a window of the program's,
// drawn without GL and with our font, so no outside program is needed. It
// comes again for a second F1, and the program goes on after each.
TEST(WaylandTest, F1ShowsTheAboutBoxWhichClosesWithEscEachTime) {
  WaylandSession s(1);
  s.Start();
  ASSERT_FALSE(HasFatalFailure());
  const auto isBox = [](const WestonServer::View& v) { return v.title == "TSferon" && v.box.width > 0; };
  // weston gives the keyboard back to the window a little after a box has
  // gone; a click in it gives it at once.
  const auto clickTheWindow = [&] {
    const Box& c = s.Client();
    s.Screen().PointerTo(c.x + 20, c.y + 20);
    s.Screen().Button(1, true);
    s.Screen().Button(1, false);
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("box " + std::to_string(round));
    if (round > 1) clickTheWindow();
    s.Screen().TapKey(XK_F1);
    const auto box = s.Weston().WaitForToplevel(s.Demo().Pid(), isBox, 20);
    ASSERT_TRUE(box) << "no about box\n" << s.Diagnostics();
    Image shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
          shot = s.Screen().Capture(box->box);
          return CountPixelsNear(shot, {0, 99, 177}, 8) > 200;
        },
        10))
        << "the blue mark of information";
    EXPECT_GT(CountPixelsNear(shot, {26, 26, 26}, 90), 500u) << "its lines of text";
    EXPECT_GT(CountPixelsNear(shot, {255, 255, 255}, 0), shot.rgb.size() / 3 / 2) << "on a white ground";
    if (HasFailure()) WritePng("wayland-about.png", shot);

    // weston gives the keyboard to the window it just mapped: the box.
    s.Screen().TapKey(XK_Escape);
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (const auto& v : s.Weston().Views())
            if (v.pid == s.Demo().Pid() && isBox(v)) return false;
          return true;
        },
        10))
        << "the box did not close\n"
        << s.Diagnostics();
    ASSERT_TRUE(s.Demo().IsRunning()) << "Esc at the box closes only the box\n" << s.Diagnostics();
  }
  clickTheWindow();
  s.Screen().TapKey(XK_Escape);
  const ExitStatus status = s.Demo().WaitForExit(10);
  EXPECT_TRUE(status.ExitedWith(0)) << status.Describe() << "\n" << s.Diagnostics();
}

}  // namespace
}  // namespace sferon::test
