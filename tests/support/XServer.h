// SPDX-License-Identifier: Zlib
// An Xvfb the test owns, on a display number nobody else uses; or, for
// several monitors side by side (which Xvfb cannot give: its RandR has one
// output per screen and ignores monitors set by hand), an Xorg on the dummy
// driver with one output per monitor, laid out with xrandr.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace sferon::test {

class XServer {
 public:
  struct Options {
    int width = 1280;
    int height = 1024;
    int depth = 24;
    bool glx = true;  // false: started with "-extension GLX"
    std::vector<std::string> extraArgs;
    double startTimeoutSeconds = 60.0;
    std::string program = "Xvfb";  // a path, or a name looked up in PATH
    // Not empty: Xorg (Debian packages xserver-xorg-core and
    // xserver-xorg-video-dummy) instead, its screen the monitors' bounding
    // box, each monitor an output at its place; width, height and program
    // are then not used. Sizes must be modes the dummy driver has (1024x768,
    // 1280x1024, 1600x1200, 1920x1080, ...).
    struct Monitor {
      int x = 0, y = 0, width = 0, height = 0;
      bool primary = false;
    };
    std::vector<Monitor> monitors;
  };

  // Starts Xvfb (-displayfd, -nolisten tcp, no access control) and returns
  // once it accepts connections. Throws std::runtime_error, with the
  // server's own output, if it does not come up in time.
  XServer();
  explicit XServer(Options options);
  // Stops the server (SIGTERM, then SIGKILL) and reaps it.
  ~XServer();

  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  int DisplayNumber() const { return number_; }
  std::string DisplayName() const { return ":" + std::to_string(number_); }  // ":N"
  // {"DISPLAY", ":N"}, to pass in ChildProcess::Options::setEnv.
  std::map<std::string, std::string> Env() const { return {{"DISPLAY", DisplayName()}}; }
  pid_t Pid() const;
  bool HasGlx() const { return options_.glx; }
  const Options& GetOptions() const { return options_; }

  bool IsRunning();
  // Stops it now (clients see their connection break). sig SIGTERM lets
  // Xvfb remove its lock file and socket; SIGKILL follows after graceSeconds.
  // Idempotent; returns how it ended.
  ExitStatus Kill(int sig = SIGTERM, double graceSeconds = 10.0);
  // Stops the server (SIGSTOP) so that it reads, answers and closes
  // nothing, until Continue() or its end; it is continued even if this
  // process ends first (see ChildProcess::Stop).
  bool Stop() { return process_ && process_->Stop(); }
  void Continue() {
    if (process_) process_->Continue();
  }
  // What Xvfb printed (standard output and standard error).
  std::string Log() const;

 private:
  void LayOutMonitors();

  Options options_;
  std::string xorgDirectory_;  // Xorg's configuration and log, removed at the end
  std::unique_ptr<ChildProcess> process_;
  int number_ = -1;
};

}  // namespace sferon::test
