// SPDX-License-Identifier: Zlib
// The demo as an X11 client, on a bare X server or under a window manager.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "DemoSession.h"
#include "ProgramSession.h"
#include "TilingTree.h"
#include "WindowManager.h"
#include "XClient.h"

// Last: Xlib's macros (None, Bool, Status) clash with much.
#include <X11/Xlib.h>

namespace sferon::test {
namespace {

std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

WindowId FocusOf(XClient& x) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(x.display(), &focus, &revert);
  return focus;
}

class X11Session : public ProgramSession {
 public:
  explicit X11Session(const Desktop& desktop) : desktop_(desktop) {}

  void Start() override { Begin(/*glx=*/true); }
  void StartWithoutGl() override {
    boxTitle_ = "sferon-demo";
    Begin(/*glx=*/false);
  }
  double StartSeconds() const override { return session_->Wm() ? session_->Wm()->StartSeconds() : 0; }
  ChildProcess& Program() override { return session_->Demo(); }
  std::string ProgramLog() override { return demoStarted_ ? session_->Demo().Stderr() : ""; }
  std::string Title() override { return session_->Title(); }
  std::optional<Rect> Client() override { return session_->X().GetGeometry(session_->Window()); }
  std::optional<Rect> Frame() override { return OuterGeometry(session_->X(), session_->Window()); }
  std::optional<Rect> Given() override {
    if (std::string(desktop_.name) != "i3") return std::nullopt;  // the others keep no tree to ask
    std::optional<Rect> given;
    WaitUntil(
        [&] {
          try {
            ChildProcess tree("i3-msg", {"-t", "get_tree"}, session_->Server().Env());
            if (!tree.WaitForExit(10).ExitedWith(0)) return false;
            given = WindowRectIn(tree.Stdout(), "window", static_cast<long>(session_->Window()));
          } catch (const std::exception&) {
          }
          return given.has_value();
        },
        10);
    return given;
  }
  Image Shot() override { return session_ ? session_->Shot().value_or(Image()) : Image(); }

  void PointerTo(int x, int y) override { session_->X().MovePointer(x, y); }
  void MoveTo(int x, int y) override { session_->X().MovePointer(x, y); }
  void Button(int button, bool down) override {
    down ? session_->X().PressButton(button) : session_->X().ReleaseButton(button);
  }
  void WheelUp() override { session_->X().ScrollUp(1); }
  void TapKey(const std::string& keysym) override { session_->X().TapKey(keysym); }
  void HoldKey(const std::string& keysym, double seconds) override {
    session_->X().PressKey(keysym);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    session_->X().ReleaseKey(keysym);
  }

  bool WindowFocused() override {
    const WindowId focus = FocusOf(session_->X());
    return focus == session_->Window() || (desktop_.layout == Layout::kNone && focus == PointerRoot);
  }
  bool BoxShown() override { return Box() != 0; }
  bool BoxFocused() override {
    const WindowId box = Box();
    return box != 0 && FocusOf(session_->X()) == box;
  }
  std::optional<Rect> BoxFrame() override { return OuterGeometry(session_->X(), Box()); }
  bool Minimize() override {
    return session_->X().Iconify(session_->Window()) &&
           WaitUntil([&] { return !session_->X().Viewable(session_->Window()); }, 10);
  }

  // What a window manager's close button sends.
  bool Close() override { return session_->X().SendDeleteWindow(session_->Window()); }

  std::string Diagnostics() override {
    std::string text = session_ ? session_->Diagnostics() : std::string();
    if (session_ && session_->X().IsConnected()) {
      char focus[64];
      std::snprintf(focus, sizeof focus, "the keyboard focus: 0x%lx\n", FocusOf(session_->X()));
      text += focus;
    }
    if (session_ && session_->Wm())
      text += "\nwindow manager's output (end):\n" + Tail(session_->Wm()->Log(), 3000);
    return text;
  }

 private:
  // Without GL the demo shows its set-up messages before any window: then
  // only started, not waited for.
  void Begin(bool glx) {
    DemoSession::Options o;
    o.glx = glx;
    o.windowManager = desktop_.layout != Layout::kNone;
    o.windowManagerName = desktop_.name;
    session_ = std::make_unique<DemoSession>(o);
    session_->Start(/*waitForWindow=*/glx);
    demoStarted_ = true;  // even if its window never came
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // One that took the root and ended at once has managed nothing.
    if (session_->Wm()) {
      ASSERT_TRUE(session_->Wm()->IsRunning()) << desktop_.name << " ended: " << session_->Wm()->Log() << "\n"
                                               << Diagnostics();
    }
  }
  WindowId Box() {
    for (WindowId w : session_->X().FindWindowsByPid(session_->Demo().Pid()))
      if (session_->X().GetTitle(w).value_or("") == boxTitle_) return w;
    return 0;
  }

  Desktop desktop_;
  std::unique_ptr<DemoSession> session_;
  std::string boxTitle_ = "TSferon";
  bool demoStarted_ = false;
};

}  // namespace

std::unique_ptr<ProgramSession> X11ProgramSession(const Desktop& desktop) {
  return std::make_unique<X11Session>(desktop);
}

}  // namespace sferon::test
