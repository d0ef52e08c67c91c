// SPDX-License-Identifier: Zlib
// The real sferon-demo on an X server of the test's own, driven through the
// X test extension.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CameraCaption.h"
#include "ChildProcess.h"
#include "Desktops.h"
#include "WindowManager.h"
#include "XClient.h"
#include "XServer.h"

namespace sferon::test {

// The three messages the demo shows, in this order, when it gets no GL
// (each titled with the program's name).
inline constexpr const char* kSetUpMessages[] = {
    u8"Nie udało się ustalić formatu pikseli",
    u8"Nie udało się pobrać uchwytu kontekstu grafiki",
    u8"Inicjacja grafiki OpenGL nie powiodła się",
};

class DemoSession {
 public:
  struct Options {
    bool glx = true;
    int depth = 24;                             // the X server's screen's
    bool windowManager = false;                 // a window manager runs before the demo starts
    std::string windowManagerName = "openbox";  // one that WindowManager.h knows
    // false: it says a window's frame only once it has framed the window.
    bool windowManagerAnnouncesFrameRequests = true;
    std::map<std::string, std::string> env;           // more for the demo's environment
    std::vector<std::string> serverArgs;              // more for the X server
    std::vector<XServer::Options::Monitor> monitors;  // several: an Xorg with these (XServer.h)
    int screenWidth = 1280, screenHeight = 1024;
    // The screen the demo is given in DISPLAY (":N.screen") and X() looks
    // at; the server has that many more, each of the first's size.
    int screen = 0;
    std::vector<int> closedStandardFds;  // the demo starts with these closed (`2>&-`)
  };
  // On a desktop of Desktops.h's X11 ones; throws std::invalid_argument
  // for another.
  static Options On(const Desktop& desktop);
  explicit DemoSession(bool glx = true);
  explicit DemoSession(const Options& options);

  // Starts the demo and waits for its window to be shown and drawn.
  // Without waitForWindow, only starts it (for tests of what comes before).
  void Start(bool waitForWindow = true);

  XServer& Server() { return *server_; }
  // DISPLAY as the demo gets it.
  std::string DisplayName() const;
  // Null without one.
  WindowManager* Wm() { return wm_.get(); }
  XClient& X() { return *x_; }
  ChildProcess& Demo() { return *demo_; }
  WindowId Window() const { return window_; }
  std::string Title() { return x_->GetTitle(window_).value_or(""); }
  // Root coordinates of a point of the window's client area.
  int RootX(int x) const { return geometry_.x + x; }
  int RootY(int y) const { return geometry_.y + y; }
  Rect Geometry() const { return geometry_; }
  std::optional<Image> Shot() { return x_->CaptureWindow(window_); }
  // Waits for a shown window with that title (a box is titled with the
  // program's name); 0 if none came.
  WindowId WaitForShownWindowTitled(const std::string& title, double seconds = 30);
  // Waits until the title satisfies `pred`; returns the last title seen.
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds = 10);
  // Waits for the demo to end and returns how.
  ExitStatus WaitForExit(double seconds);
  // Saves a screenshot next to the test binary, for looking at failures.
  void Save(const std::string& name);
  std::string Diagnostics();

 private:
  Options options_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowManager> wm_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<ChildProcess> demo_;
  WindowId window_ = 0;
  Rect geometry_;
};

// The environment the sanitized demo needs to report only its own leaks.
std::map<std::string, std::string> DemoEnvironment(const XServer& server);

// Whether an image is mostly the demo's black with some of its colours.
bool LooksLikeTheScene(const Image& image);
// Pixels that are none of the colours the demo draws with. A picture drawn
// smaller and filtered up to a scaled screen has them along every edge.
size_t BlendedPixels(const Image& image);
// The scene's own colours in one quarter of the picture (0 top left, then
// clockwise): a view drawn into only part of its window leaves some empty.
size_t SceneInQuarter(const Image& image, int quarter);

}  // namespace sferon::test
