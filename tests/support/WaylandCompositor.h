// SPDX-License-Identifier: Zlib
// A Wayland compositor other than weston (sway, mutter) the test owns,
// nested in the test's own X server: it shows its output in one X window
// there and takes that server's pointer and keyboard as its seat, so
// NestedScreen plays input into it and reads its pixels, as with weston.
//
//   sway    WLR_BACKENDS=x11 and the pixman renderer, with a configuration
//           of its own: no bar, no Xwayland, a plain background, focus not
//           following the mouse. sway refuses to run as root, so it runs as
//           nobody (setpriv), in a runtime folder nobody owns; a client run
//           as root reaches its socket all the same. It tiles: the first
//           window gets the whole output.
//   mutter  --nested --wayland --no-x11 in a D-Bus session of its own, its
//           output 1600x1000 (MUTTER_DEBUG_DUMMY_MODE_SPECS).
//   kwin_wayland  in a window of the X server (its X11 backend), 1600x1000,
//           in a D-Bus session of its own; it draws the decorations itself.
//
// Each has a private runtime folder (mode 0700, removed at the end) that is
// also its home. Up means: its socket is there and its output window is
// mapped. Neither tells where it put a client's window; a test asks the
// client instead (see DemoProtocol.h).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XServer.h"

namespace sferon::test {

class WaylandCompositor {
 public:
  struct Options {
    std::string name = "sway";  // or "mutter", "kwin_wayland"
    double startTimeoutSeconds = 30.0;
  };

  // Throws std::runtime_error (with its output) when it cannot start: not
  // installed, an unknown name, no socket or no output window in time.
  WaylandCompositor(const XServer& x, Options options);
  // Stops it and what it started (SIGTERM, and SIGKILL to what still runs
  // a second later: xfconfd, for one, takes its time), then removes the runtime folder.
  ~WaylandCompositor();

  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR, to pass in ChildProcess setEnv.
  std::map<std::string, std::string> ClientEnv() const;
  // The X window it draws its output into, and that output's size.
  unsigned long OutputWindow() const { return outputWindow_; }
  int OutputWidth() const { return outputWidth_; }
  int OutputHeight() const { return outputHeight_; }
  // From its start until it was up.
  double StartSeconds() const { return startSeconds_; }
  pid_t Pid() const { return process_ ? process_->Pid() : -1; }
  bool IsRunning() { return process_ && process_->IsRunning(); }
  std::string Log() const;
  // sway's tree of containers as `swaymsg -t get_tree` prints it (JSON);
  // empty under mutter, or when it could not be read.
  std::string SwayTree();
  // Has sway carried out that command (`swaymsg` with it ended with 0)?
  // False under mutter.
  bool SwayCommand(const std::string& command);

 private:
  void Start(const XServer& x);
  std::string SocketIn(const std::string& prefix) const;
  // swaymsg's output with those arguments, if it ended with 0.
  std::optional<std::string> SwayMessage(const std::vector<std::string>& args);

  Options options_;
  std::string runtimeDir_;
  std::string socket_;
  unsigned long outputWindow_ = 0;
  int outputWidth_ = 0, outputHeight_ = 0;
  double startSeconds_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace sferon::test
