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
#include "ProgramSession.h"
#include "WindowManager.h"
#include "XClient.h"
#include "XServer.h"

namespace sferon::test {

// As a ProgramSession (the desktop "wine"), the demo built for Windows:
// its main window is Wine's X window, which is its whole frame (Wine draws
// the caption and edges), and its client area the child window Wine draws
// GL into.
class WineSession : public ProgramSession {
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
  ~WineSession() override;

  // Starts the program and waits until a window whose title satisfies
  // `isItsWindow` is shown and has drawn something other than black.
  void Start(const std::string& program, const std::function<bool(const std::string&)>& isItsWindow);

  XClient& X() { return *x_; }
  WindowId Window() const { return window_; }
  // The main window's X window as first shown.
  Rect Geometry() const { return geometry_; }
  // How the program ended, waited for up to `seconds`: its exit code as
  // Windows has it (see Watch), or "running".
  ExitStatus WaitForExit(double seconds) override { return AsWindowsHasIt(program_->WaitForExit(seconds)); }
  // A Windows program under Wine is given 20 seconds by default.
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds = 20) {
    return ProgramSession::WaitForTitle(pred, seconds);
  }
  // Wine gives a window the keyboard a moment after it is shown or enabled
  // again, and a key typed before that is lost to any program: `key` is
  // typed, with the focus set on the window, until `landed` holds (waited
  // for up to `secondsEach` after each key), at most `attempts` times.
  bool TypeEvery(const std::string& key, const std::function<bool()>& landed, double secondsEach,
                 int attempts);
  // So, every 3 seconds for 30.
  bool TypeUntil(const std::string& key, const std::function<bool()>& landed) {
    return TypeEvery(key, landed, 3, 10);
  }
  // `key` typed so until the program ends. How it ended, as WaitForExit says.
  ExitStatus TypeUntilItEnds(const std::string& key);

  // --- ProgramSession: the demo ---
  void Start() override;
  // Not on this desktop: Wine runs on an X server with GLX only.
  void StartWithoutGl() override;
  double StartSeconds() const override { return wm_->StartSeconds(); }
  ChildProcess& Program() override { return *program_; }
  std::string ProgramLog() override { return program_ ? program_->Stderr() : ""; }
  std::string Title() override { return x_->GetTitle(window_).value_or(""); }
  std::optional<Rect> Client() override;
  std::optional<Rect> Frame() override { return x_->GetGeometry(window_); }
  std::optional<Rect> Given() override { return std::nullopt; }
  // The client area's picture where Wine has a client window (a program
  // that draws with GL), else the whole window's; empty without a window.
  Image Shot() override;
  void PointerTo(int x, int y) override { x_->MovePointer(x, y); }
  void MoveTo(int x, int y) override { x_->MovePointer(x, y); }
  void Button(int button, bool down) override { down ? x_->PressButton(button) : x_->ReleaseButton(button); }
  void WheelUp() override { x_->ScrollUp(1); }
  void TapKey(const std::string& keysym) override { x_->TapKey(keysym); }
  void HoldKey(const std::string& keysym, double seconds) override;
  // Every 3 seconds, with the focus set, for `seconds` or at least 30.
  bool TypeUntil(const std::string& key, const std::function<bool()>& landed, double seconds) override;
  bool WindowFocused() override;
  bool BoxShown() override { return Box() != 0; }
  bool BoxFocused() override;
  std::optional<Rect> BoxFrame() override;
  bool Minimize() override;
  bool Close() override { return x_->SendDeleteWindow(window_); }

  // Runs the test's window probe (cross/Probe.cpp) to its end: what it
  // printed, and how it ended.
  struct ProbeAnswer {
    ExitStatus status;
    std::string out;
  };
  ProbeAnswer Probe(const std::vector<std::string>& args);

  std::string Diagnostics() override;

 private:
  // The prefix copied, the X server, window manager and density set.
  void Prepare();
  // The prefix's Wine server (and every Windows process on it) ended, and
  // the prefix removed.
  void EndWine();
  std::map<std::string, std::string> WineEnvironment() const;
  // Wine's server ends the Unix side of a process with SIGKILL when it has
  // not gone half a second after it told the server it ended, and the exit
  // handlers of its Unix libraries can take that long on a loaded machine:
  // the Unix exit status then says nothing of the code the program ended
  // with. The probe's watch holds the program's process from
  // the start on and reads that code as Windows has it. Without a watch
  // (Wine did not start it) the Unix status is all there is.
  void Watch(const std::string& program);
  // `unix`, once the program has ended, with the watch's exit code.
  ExitStatus AsWindowsHasIt(const ExitStatus& unix);

  Options options_;
  // The about box (titled "TSferon"), 0 while none is shown.
  WindowId Box();
  WindowId Focus();

  std::string prefix_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowManager> wm_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<ChildProcess> program_;
  std::unique_ptr<ChildProcess> watch_;
  WindowId window_ = 0;
  Rect geometry_;
};

}  // namespace sferon::test
