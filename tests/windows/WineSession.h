// SPDX-License-Identifier: Zlib
// A Windows program under Wine, on an X server and openbox of the test's
// own, in a Wine prefix of its own (a copy of the one make-wine-prefix.sh
// made): two programs of one prefix on two X servers would lose key input.
// The end leaves nothing behind: the prefix's Wine server, with every
// Windows process on it, is ended and the copy removed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "WindowManager.h"
#include "XClient.h"
#include "XServer.h"

namespace sferon::test {

class WineSession {
 public:
  struct Options {
    // The screen's density, as Windows' display settings give it (the
    // prefix's LogPixels); the X screen is made large enough for the demo
    // at its place at that density.
    int dpi = 96;
    // The user's locale, as Wine takes it from LANG. The default has no
    // code page 1250: the program's texts must come out right without one.
    std::string lang = "C.UTF-8";
  };
  WineSession() : WineSession(Options{}) {}
  explicit WineSession(Options options);
  ~WineSession();

  // Starts the program and waits until a window whose title satisfies
  // `isItsWindow` is shown and has drawn something other than black.
  void Start(const std::string& program, const std::function<bool(const std::string&)>& isItsWindow);

  XClient& X() { return *x_; }
  ChildProcess& Program() { return *program_; }
  WindowId Window() const { return window_; }
  Rect Geometry() const { return geometry_; }
  std::string Title() { return x_->GetTitle(window_).value_or(""); }
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds = 20);
  std::optional<Image> Shot() { return x_->CaptureWindow(window_); }
  ExitStatus WaitForExit(double seconds) { return program_->WaitForExit(seconds); }
  // Wine gives a window the keyboard a moment after it is shown or enabled
  // again, and a key typed before that is lost to any program: `key` is
  // typed, with the focus set on the window, until `landed` holds (waited
  // for up to `secondsEach` after each key), at most `attempts` times.
  bool TypeUntil(const std::string& key, const std::function<bool()>& landed, double secondsEach = 3,
                 int attempts = 10);
  // `key` typed so until the program ends. How it ended, as WaitForExit says.
  ExitStatus TypeUntilItEnds(const std::string& key);

  // Runs the test's window probe (cross/Probe.cpp) to its end: what it
  // printed, and how it ended.
  struct ProbeAnswer {
    ExitStatus status;
    std::string out;
  };
  ProbeAnswer Probe(const std::vector<std::string>& args);

  std::string Diagnostics();

 private:
  std::map<std::string, std::string> WineEnvironment() const;

  Options options_;
  std::string prefix_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowManager> wm_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<ChildProcess> program_;
  WindowId window_ = 0;
  Rect geometry_;
};

}  // namespace sferon::test
