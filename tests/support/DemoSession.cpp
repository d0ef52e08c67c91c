// SPDX-License-Identifier: Zlib
#include "DemoSession.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "PngWriter.h"

namespace sferon::test {

std::map<std::string, std::string> DemoEnvironment(const XServer& server) {
  std::map<std::string, std::string> env = server.Env();
  env["LSAN_OPTIONS"] =
      std::string("suppressions=") + SFERON_SOURCE_DIR + "/tests/lsan.supp:print_suppressions=0";
  env["ASAN_OPTIONS"] = "detect_leaks=1";
  env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1";
  return env;
}

bool LooksLikeTheScene(const Image& image) {
  const size_t all = static_cast<size_t>(image.width) * image.height;
  const size_t black = CountPixelsNear(image, {0, 0, 0}, 8);
  const size_t red = CountPixelsNear(image, {255, 0, 0}, 8);
  const size_t blue = CountPixelsNear(image, {0, 0, 255}, 8);
  return black > all / 2 && red > 500 && blue > 500;
}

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

size_t SceneInQuarter(const Image& image, int quarter) {
  const int w = image.width / 2, h = image.height / 2;
  const Rect area{quarter == 1 || quarter == 2 ? w : 0, quarter >= 2 ? h : 0, w, h};
  size_t n = 0;
  for (const Rgb c : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{255, 255, 0}})
    n += CountPixelsNear(image, c, 8, area);
  return n;
}

namespace {

DemoSession::Options WithGlx(bool glx) {
  DemoSession::Options options;
  options.glx = glx;
  return options;
}

}  // namespace

DemoSession::Options DemoSession::On(const Desktop& desktop) {
  if (desktop.platform != Platform::kX11)
    throw std::invalid_argument(std::string(desktop.name) + " is no X11 desktop");
  Options o;
  o.windowManager = desktop.layout != Layout::kNone;
  if (o.windowManager) o.windowManagerName = desktop.name;
  return o;
}

DemoSession::DemoSession(bool glx) : DemoSession(WithGlx(glx)) {}

DemoSession::DemoSession(const Options& options) : options_(options) {
  XServer::Options xo;
  xo.glx = options.glx;
  xo.depth = options.depth;
  xo.extraArgs = options.serverArgs;
  xo.monitors = options.monitors;
  xo.width = options.screenWidth;
  xo.height = options.screenHeight;
  for (int n = 1; n <= options.screen; ++n)
    xo.extraArgs.insert(xo.extraArgs.end(), {"-screen", std::to_string(n),
                                             std::to_string(xo.width) + "x" + std::to_string(xo.height) +
                                                 "x" + std::to_string(xo.depth)});
  server_ = std::make_unique<XServer>(xo);
  if (options.windowManager) {
    WindowManager::Options wo;
    wo.name = options.windowManagerName;
    wo.announceFrameRequests = options.windowManagerAnnouncesFrameRequests;
    wm_ = std::make_unique<WindowManager>(*server_, wo);
  }
  x_ = std::make_unique<XClient>(DisplayName());
}

std::string DemoSession::DisplayName() const {
  const std::string name = server_->DisplayName();
  return options_.screen == 0 ? name : name + "." + std::to_string(options_.screen);
}

void DemoSession::Start(bool waitForWindow) {
  auto env = DemoEnvironment(*server_);
  env["DISPLAY"] = DisplayName();
  for (const auto& [name, value] : options_.env) env[name] = value;
  ChildProcess::Options demo;
  demo.path = SFERON_DEMO_PATH;
  demo.setEnv = env;
  demo.unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
  demo.closedStandardFds = options_.closedStandardFds;
  demo_ = std::make_unique<ChildProcess>(demo);
  if (!waitForWindow) return;
  window_ = x_->WaitForWindowOfPid(demo_->Pid(), 30);
  ASSERT_NE(window_, 0u) << Diagnostics();
  const auto geometry = x_->WaitForGeometry(
      window_, [](const Rect& r) { return r.width > 0; }, 10);
  ASSERT_TRUE(geometry);
  geometry_ = *geometry;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto shot = Shot();
        return shot && LooksLikeTheScene(*shot);
      },
      30))
      << "the scene was never drawn\n"
      << Diagnostics();
}

WindowId DemoSession::WaitForShownWindowTitled(const std::string& title, double seconds) {
  return x_->WaitForWindow(
      [&](WindowId w) { return x_->Viewable(w) && x_->GetTitle(w).value_or("") == title; }, seconds);
}

std::string DemoSession::WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds) {
  std::string last;
  WaitUntil(
      [&] {
        last = Title();
        return pred(last);
      },
      seconds);
  return last;
}

ExitStatus DemoSession::WaitForExit(double seconds) { return demo_->WaitForExit(seconds); }

void DemoSession::Save(const std::string& name) {
  if (auto shot = Shot()) WritePng(name, *shot);
}

std::string DemoSession::Diagnostics() {
  std::string text = "windows:\n" + x_->DescribeWindows();
  if (demo_) text += "\ndemo stdout:\n" + demo_->Stdout() + "\ndemo stderr:\n" + demo_->Stderr();
  return text;
}

}  // namespace sferon::test
