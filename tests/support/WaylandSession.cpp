// SPDX-License-Identifier: Zlib
#include "WaylandSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "DemoSession.h"
#include "TilingTree.h"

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

}  // namespace

void WaylandSession::StartCompositor() {
  // Larger than the output, for the pointer to leave it.
  XServer::Options xo;
  xo.width = OnWeston() ? kWestonWidth * options_.scale + 64 : 1664;
  xo.height = OnWeston() ? kWestonHeight * options_.scale + 64 : 1064;
  x_ = std::make_unique<XServer>(xo);
  if (OnWeston()) {
    WestonServer::Options wo;
    wo.width = kWestonWidth;
    wo.height = kWestonHeight;
    wo.scale = options_.scale;
    const auto started = std::chrono::steady_clock::now();
    weston_ = std::make_unique<WestonServer>(*x_, wo);
    startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    screen_ = std::make_unique<NestedScreen>(*x_, *weston_);
    outputWidth_ = wo.width;
    outputHeight_ = wo.height;
  } else {
    WaylandCompositor::Options co;
    co.name = options_.compositor;
    compositor_ = std::make_unique<WaylandCompositor>(*x_, co);
    startSeconds_ = compositor_->StartSeconds();
    outputWidth_ = compositor_->OutputWidth();
    outputHeight_ = compositor_->OutputHeight();
    screen_ = std::make_unique<NestedScreen>(*x_, compositor_->OutputWindow(), outputWidth_, outputHeight_);
  }
  // The X server puts the pointer in the middle of its screen, which is
  // where the compositor's cursor would cover the demo.
  screen_->PointerAway();
}

void WaylandSession::StartClient(const char* program) {
  auto env = DemoEnvironment(*x_);
  env.erase("DISPLAY");
  for (const auto& [name, value] : weston_ ? weston_->ClientEnv() : compositor_->ClientEnv())
    env[name] = value;
  std::vector<std::string> unset = {"DISPLAY", "WAYLAND_SOCKET"};
  if (options_.askForWayland)
    env["SDL_VIDEODRIVER"] = "wayland";
  else
    unset.push_back("SDL_VIDEODRIVER");
  // The client's own account of its windows, the same on every compositor.
  env["WAYLAND_DEBUG"] = "client";
  demo_ = std::make_unique<ChildProcess>(program, std::vector<std::string>{}, env, unset);
  ASSERT_TRUE(WaitUntil([&] { return Main() && Main()->buffer; }, 30)) << "the program made no window\n"
                                                                       << Diagnostics();
}

void WaylandSession::StartStaticView() {
  StartCompositor();
  StartClient(SFERON_STATIC_VIEW_PATH);
}

std::optional<Rect> WaylandSession::ShownInColour(Rgb colour) {
  return BoundsOfColour(
      screen_->Capture({0, 0, static_cast<double>(outputWidth_), static_cast<double>(outputHeight_)}),
      colour);
}

void WaylandSession::Start() {
  StartCompositor();
  StartClient(SFERON_DEMO_PATH);
  if (::testing::Test::HasFatalFailure()) return;
  if (weston_) {
    // weston says where it put it.
    const auto view = weston_->WaitForToplevel(
        demo_->Pid(), [](const WestonServer::View& v) { return v.box.width > 0; }, 30);
    ASSERT_TRUE(view) << "weston never showed the demo's window\n" << Diagnostics();
    westonBox_ = view->box;
    originX_ = static_cast<int>(std::lround(westonBox_.x));
    originY_ = static_cast<int>(std::lround(westonBox_.y));
  } else {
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
  }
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

void WaylandSession::StartWithoutGl() { FAIL() << "no Wayland desktop runs without GL"; }

std::string WaylandSession::Title() {
  const auto main = Main();
  return main ? main->title : "";
}

std::optional<Rect> WaylandSession::Client() {
  if (weston_ && westonBox_.width > 0)
    return Rect{originX_, originY_, static_cast<int>(std::lround(westonBox_.width)),
                static_cast<int>(std::lround(westonBox_.height))};
  // Elsewhere the output is not scaled: the buffer is the client area.
  const auto main = Main();
  if (!main || !main->buffer) return std::nullopt;
  return Rect{originX_, originY_, main->buffer->width, main->buffer->height};
}

std::optional<Rect> WaylandSession::Frame() {
  const auto main = Main();
  if (main && main->geometry) {
    const Rect& g = *main->geometry;
    return Rect{originX_ + g.x, originY_ + g.y, g.width, g.height};
  }
  return Client();
}

std::optional<Rect> WaylandSession::Given() {
  if (!compositor_) return std::nullopt;
  return WindowRectIn(compositor_->SwayTree(), "pid", demo_->Pid());
}

Image WaylandSession::Shot() {
  if (weston_ && westonBox_.width > 0) return screen_->Capture(westonBox_);
  const auto client = Client();
  if (!client) return Image();
  return screen_->Capture({static_cast<double>(client->x), static_cast<double>(client->y),
                           static_cast<double>(client->width), static_cast<double>(client->height)});
}

void WaylandSession::WheelUp() {
  screen_->Button(4, true);
  screen_->Button(4, false);
}

void WaylandSession::TapKey(const std::string& keysym) { screen_->TapKey(XStringToKeysym(keysym.c_str())); }

void WaylandSession::HoldKey(const std::string& keysym, double seconds) {
  screen_->HoldKey(XStringToKeysym(keysym.c_str()), seconds);
}

bool WaylandSession::WindowFocused() { return LastKeyboardEntry(demo_->Stderr()) == Main()->surface; }

bool WaylandSession::BoxShown() { return !ShownToplevelsTitled(demo_->Stderr(), "TSferon").empty(); }

bool WaylandSession::BoxFocused() {
  const auto boxes = ShownToplevelsTitled(demo_->Stderr(), "TSferon");
  const auto keyboard = LastKeyboardEntry(demo_->Stderr());
  return !boxes.empty() && keyboard && *keyboard == boxes.front().surface;
}

std::optional<Rect> WaylandSession::BoxFrame() {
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

bool WaylandSession::Minimize() {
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

bool WaylandSession::Close() {
  if (options_.compositor == "sway")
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

std::string WaylandSession::Diagnostics() {
  std::string text;
  if (demo_) {
    text += "the demo's windows:\n";
    for (const auto& t : ToplevelsIn(demo_->Stderr()))
      text += "  '" + t.title + "'" + (t.destroyed ? " (destroyed)" : "") + "\n";
    text += "demo stdout:\n" + demo_->Stdout() + "\ndemo stderr (end):\n" + Tail(demo_->Stderr(), 3000);
  }
  if (weston_)
    text += "\nweston's scene graph:\n" + weston_->SceneGraph() + "\nweston's log (end):\n" +
            Tail(weston_->Log(), 3000);
  if (compositor_) text += "\n" + options_.compositor + "'s log (end):\n" + Tail(compositor_->Log(), 3000);
  return text;
}

std::optional<ClientToplevel> WaylandSession::Main() {
  const auto all = ToplevelsIn(demo_->Stderr());
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::unique_ptr<ProgramSession> WaylandProgramSession(const Desktop& desktop) {
  WaylandSession::Options options;
  options.compositor = desktop.name;
  return std::make_unique<WaylandSession>(options);
}

}  // namespace sferon::test
