// SPDX-License-Identifier: Zlib
// The demo as a Wayland client of a compositor nested in an X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "ClientProtocolLog.h"
#include "DemoSession.h"
#include "NestedScreen.h"
#include "ProgramSession.h"
#include "TilingTree.h"
#include "WaylandCompositor.h"
#include "WestonServer.h"
#include "XServer.h"

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// The smallest rectangle that holds every pixel of exactly that colour.
std::optional<Rect> BoundsOfColour(const Image& image, Rgb colour) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb p = image.pixel(x, y);
      if (p.r != colour.r || p.g != colour.g || p.b != colour.b) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return std::nullopt;
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

class WaylandSession : public ProgramSession {
 public:
  explicit WaylandSession(const Desktop& desktop) : desktop_(desktop) {}

  void Start() override {
    const bool weston = std::string(desktop_.name) == "weston";
    // Larger than the output, for the pointer to leave it.
    XServer::Options xo;
    xo.width = weston ? 1064 : 1664;
    xo.height = weston ? 664 : 1064;
    x_ = std::make_unique<XServer>(xo);
    std::map<std::string, std::string> clientEnv;
    if (weston) {
      WestonServer::Options wo;
      wo.width = 1000;
      wo.height = 600;
      const auto started = std::chrono::steady_clock::now();
      weston_ = std::make_unique<WestonServer>(*x_, wo);
      startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      screen_ = std::make_unique<NestedScreen>(*x_, *weston_);
      clientEnv = weston_->ClientEnv();
      outputWidth_ = wo.width;
      outputHeight_ = wo.height;
    } else {
      WaylandCompositor::Options co;
      co.name = desktop_.name;
      compositor_ = std::make_unique<WaylandCompositor>(*x_, co);
      startSeconds_ = compositor_->StartSeconds();
      outputWidth_ = compositor_->OutputWidth();
      outputHeight_ = compositor_->OutputHeight();
      screen_ = std::make_unique<NestedScreen>(*x_, compositor_->OutputWindow(), outputWidth_, outputHeight_);
      clientEnv = compositor_->ClientEnv();
    }
    screen_->PointerAway();

    auto env = DemoEnvironment(*x_);
    env.erase("DISPLAY");
    for (const auto& [name, value] : clientEnv) env[name] = value;
    env["SDL_VIDEODRIVER"] = "wayland";
    // The client's own account of its windows, the same on every compositor.
    env["WAYLAND_DEBUG"] = "client";
    demo_ = std::make_unique<ChildProcess>(SFERON_DEMO_PATH, std::vector<std::string>{}, env,
                                           std::vector<std::string>{"DISPLAY", "WAYLAND_SOCKET"});
    ASSERT_TRUE(WaitUntil([&] { return Main() && Main()->buffer; }, 30)) << "the demo made no window\n"
                                                                         << Diagnostics();
    // Where the compositor put it: the pure black of the scene's
    // background is the client area's alone on these desktops, so the
    // rectangle that holds every such pixel of the output is the window.
    ASSERT_TRUE(WaitUntil(
        [&] {
          const Image output =
              screen_->Capture({0, 0, static_cast<double>(outputWidth_), static_cast<double>(outputHeight_)});
          const auto black = BoundsOfColour(output, {0, 0, 0});
          const auto size = Main()->buffer;
          if (!black || black->width != size->width || black->height != size->height) return false;
          originX_ = black->x;
          originY_ = black->y;
          return true;
        },
        30))
        << "no black rectangle of the window's size on the output\n"
        << Diagnostics();
    // And the client agrees: the pointer put over a point of that
    // rectangle is there in the window.
    const size_t before = demo_->Stderr().size();
    screen_->PointerTo(originX_ + 100, originY_ + 100);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const auto seen = PointerOver(demo_->Stderr(), Main()->surface);
          return !seen.empty() && seen.back().at >= before && seen.back().x == 100 && seen.back().y == 100;
        },
        10))
        << "the pointer at (100, 100) of the window as found is elsewhere in it\n"
        << Diagnostics();
    screen_->PointerAway();
    ASSERT_TRUE(WaitUntil([&] { return LooksLikeTheScene(Shot()); }, 30)) << "the scene was never drawn\n"
                                                                          << Diagnostics();
  }
  // Wayland's clients draw with EGL, which no compositor lacks.
  void StartWithoutGl() override { FAIL() << "no Wayland desktop runs without GL"; }
  double StartSeconds() const override { return startSeconds_; }
  ChildProcess& Program() override { return *demo_; }
  std::string ProgramLog() override { return demo_ ? demo_->Stderr() : ""; }
  std::string Title() override {
    const auto main = Main();
    return main ? main->title : "";
  }
  // The client area is the buffer it draws; the frame what it declares as
  // its window's geometry, libdecor's title bar included (none: sway draws
  // the decorations itself, around the client).
  std::optional<Rect> Client() override {
    const auto main = Main();
    if (!main || !main->buffer) return std::nullopt;
    return Rect{originX_, originY_, main->buffer->width, main->buffer->height};
  }
  std::optional<Rect> Frame() override {
    const auto main = Main();
    if (main && main->geometry) {
      const Rect& g = *main->geometry;
      return Rect{originX_ + g.x, originY_ + g.y, g.width, g.height};
    }
    return Client();
  }
  std::optional<Rect> Given() override {
    if (!compositor_) return std::nullopt;
    return WindowRectIn(compositor_->SwayTree(), "pid", demo_->Pid());
  }
  Image Shot() override {
    const auto client = Client();
    if (!client) return Image();
    return screen_->Capture({static_cast<double>(client->x), static_cast<double>(client->y),
                             static_cast<double>(client->width), static_cast<double>(client->height)});
  }

  void PointerTo(int x, int y) override { screen_->PointerTo(x, y); }
  void MoveTo(int x, int y) override { screen_->MoveTo(x, y); }
  void Button(int button, bool down) override { screen_->Button(button, down); }
  // Button 4 of the nested X server: the compositor's axis.
  void WheelUp() override {
    screen_->Button(4, true);
    screen_->Button(4, false);
  }
  void TapKey(const std::string& keysym) override { screen_->TapKey(XStringToKeysym(keysym.c_str())); }
  void HoldKey(const std::string& keysym, double seconds) override {
    screen_->HoldKey(XStringToKeysym(keysym.c_str()), seconds);
  }

  bool WindowFocused() override { return LastKeyboardEntry(demo_->Stderr()) == Main()->surface; }
  bool BoxShown() override { return !ShownToplevelsTitled(demo_->Stderr(), "TSferon").empty(); }
  bool BoxFocused() override {
    const auto boxes = ShownToplevelsTitled(demo_->Stderr(), "TSferon");
    const auto keyboard = LastKeyboardEntry(demo_->Stderr());
    return !boxes.empty() && keyboard && *keyboard == boxes.front().surface;
  }
  // The pointer at the middle of the main window's frame: where it is in
  // the box's surface, if over it, places the box.
  std::optional<Rect> BoxFrame() override {
    const auto boxes = ShownToplevelsTitled(demo_->Stderr(), "TSferon");
    const auto owner = Frame();
    if (boxes.empty() || !owner || !boxes.front().buffer) return std::nullopt;
    const ClientToplevel& box = boxes.front();
    const int x = owner->x + owner->width / 2, y = owner->y + owner->height / 2;
    const size_t before = demo_->Stderr().size();
    screen_->PointerTo(x, y);
    std::optional<PointerPosition> over;
    WaitUntil(
        [&] {
          const auto seen = PointerOver(demo_->Stderr(), box.surface);
          if (!seen.empty() && seen.back().at >= before) over = seen.back();
          return over.has_value();
        },
        5);
    screen_->PointerAway();
    if (!over) return std::nullopt;
    const int originX = x - static_cast<int>(std::lround(over->x));
    const int originY = y - static_cast<int>(std::lround(over->y));
    const Rect g = box.geometry.value_or(Rect{0, 0, box.buffer->width, box.buffer->height});
    return Rect{originX + g.x, originY + g.y, g.width, g.height};
  }
  // libdecor's minimize button, on its title bar above the client area.
  // Wayland does not tell the client it is minimized: true once it has
  // asked to be (libdecor's request, in its log). The compositor answers
  // its frames for a while yet (mutter's animation); this returns once it
  // has presented none for half a second, or after ten.
  bool Minimize() override {
    const auto client = Client();
    const auto frame = Frame();
    if (!client || !frame || frame->y >= client->y) return false;
    double x = 0, y = 0;
    MinimizeButtonOf({static_cast<double>(frame->x), static_cast<double>(frame->y),
                      static_cast<double>(frame->width), static_cast<double>(client->y - frame->y)},
                     x, y);
    screen_->ClickAt(x, y);
    const std::string asked = "xdg_toplevel@" + std::to_string(Main()->toplevel) + ".set_minimized()";
    if (!WaitUntil([&] { return demo_->Stderr().find(asked) != std::string::npos; }, 10)) return false;
    const int surface = Main()->surface;
    size_t frames = CommitsOf(demo_->Stderr(), surface);
    auto quietSince = std::chrono::steady_clock::now();
    WaitUntil(
        [&] {
          const size_t now = CommitsOf(demo_->Stderr(), surface);
          if (now != frames) {
            frames = now;
            quietSince = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(500);
        },
        10);
    return true;
  }

  // libdecor's close button; sway draws no buttons on its title bars, and
  // closes a window for its `kill` command (what its key for it does).
  bool Close() override {
    if (std::string(desktop_.name) == "sway")
      return compositor_->SwayCommand("[pid=" + std::to_string(demo_->Pid()) + "] kill");
    const auto client = Client();
    const auto frame = Frame();
    if (!client || !frame || frame->y >= client->y) return false;
    double x = 0, y = 0;
    CloseButtonOf({static_cast<double>(frame->x), static_cast<double>(frame->y),
                   static_cast<double>(frame->width), static_cast<double>(client->y - frame->y)},
                  x, y);
    screen_->ClickAt(x, y);
    return true;
  }

  std::string Diagnostics() override {
    std::string text;
    if (demo_) {
      text += "the demo's windows:\n";
      for (const auto& t : ToplevelsIn(demo_->Stderr()))
        text += "  '" + t.title + "'" + (t.destroyed ? " (destroyed)" : "") + "\n";
      text += "demo stdout:\n" + demo_->Stdout() + "\ndemo stderr (end):\n" + Tail(demo_->Stderr(), 3000);
    }
    if (weston_) text += "\nweston's log (end):\n" + Tail(weston_->Log(), 3000);
    if (compositor_)
      text += "\n" + std::string(desktop_.name) + "'s log (end):\n" + Tail(compositor_->Log(), 3000);
    return text;
  }

 private:
  // The first window it made: the main form's.
  std::optional<ClientToplevel> Main() {
    const auto all = ToplevelsIn(demo_->Stderr());
    if (all.empty()) return std::nullopt;
    return all.front();
  }

  Desktop desktop_;
  // Destroyed in reverse: the demo, the screen, the compositor, the X server.
  std::unique_ptr<XServer> x_;
  std::unique_ptr<WestonServer> weston_;
  std::unique_ptr<WaylandCompositor> compositor_;
  std::unique_ptr<NestedScreen> screen_;
  std::unique_ptr<ChildProcess> demo_;
  double startSeconds_ = 0;
  int outputWidth_ = 0, outputHeight_ = 0;
  int originX_ = 0, originY_ = 0;
};

}  // namespace

std::unique_ptr<ProgramSession> WaylandProgramSession(const Desktop& desktop) {
  return std::make_unique<WaylandSession>(desktop);
}

}  // namespace sferon::test
