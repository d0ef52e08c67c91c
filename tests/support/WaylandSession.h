// SPDX-License-Identifier: Zlib
// The real sferon-demo as a Wayland client of a compositor nested in the
// test's own Xvfb (weston, or sway or mutter: WaylandCompositor.h); the
// demo gets WAYLAND_DISPLAY and no X display. The session reads the
// compositor's output window with XGetImage and plays input into it through
// XTest (NestedScreen.h), and reads the demo's windows, titles and frames
// from the client's own protocol log (WAYLAND_DEBUG=client, its standard
// error), the same on every compositor; weston also says where it put the
// window (its scene graph).
//
// Rectangles are in the output's logical units; pictures in its pixels.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ClientProtocolLog.h"
#include "NestedScreen.h"
#include "ProgramSession.h"
#include "WaylandCompositor.h"
#include "WestonServer.h"
#include "XServer.h"

namespace sferon::test {

class WaylandSession : public ProgramSession {
 public:
  struct Options {
    std::string compositor = "weston";  // or "sway", "mutter"
    int scale = 1;                      // weston's output scale
    // SDL_VIDEODRIVER=wayland; without it the demo finds Wayland itself.
    bool askForWayland = true;
  };
  // weston's output in logical units: room for the demo's 870x500 and its
  // title bar.
  static constexpr int kWestonWidth = 1000;
  static constexpr int kWestonHeight = 600;

  WaylandSession() : WaylandSession(Options{}) {}
  explicit WaylandSession(Options options) : options_(std::move(options)) {}

  // weston's, once started; only under weston.
  WestonServer& Weston() { return *weston_; }
  // The other compositor's, once started; under any but weston.
  WaylandCompositor& Compositor() { return *compositor_; }
  NestedScreen& Screen() { return *screen_; }
  // The demo's client area as weston placed it, in its logical units.
  const WestonServer::Box& ClientBox() const { return westonBox_; }

  // --- ProgramSession ---
  // Starts the compositor and the demo, and waits until the demo's window
  // is found on the output (weston's scene graph, else the rectangle of
  // the scene's black) with the pointer where it is put, and shows the
  // scene.
  void Start() override;
  // Wayland's clients draw with EGL, which no compositor lacks.
  void StartWithoutGl() override;
  void StartStaticView() override;
  std::optional<Rect> ShownInColour(Rgb colour) override;
  double StartSeconds() const override { return startSeconds_; }
  ChildProcess& Program() override { return *demo_; }
  std::string ProgramLog() override { return demo_ ? demo_->Stderr() : ""; }
  std::string Title() override;
  // The client area is the surface it draws; the frame what it declares as
  // its window's geometry, libdecor's title bar included (none: sway draws
  // the decorations itself, around the client).
  std::optional<Rect> Client() override;
  std::optional<Rect> Frame() override;
  std::optional<Rect> Given() override;
  Image Shot() override;
  void PointerTo(int x, int y) override { screen_->PointerTo(x, y); }
  void MoveTo(int x, int y) override { screen_->MoveTo(x, y); }
  void Button(int button, bool down) override { screen_->Button(button, down); }
  // Button 4 of the nested X server: the compositor's axis.
  void WheelUp() override;
  void TapKey(const std::string& keysym) override;
  void HoldKey(const std::string& keysym, double seconds) override;
  bool WindowFocused() override;
  bool BoxShown() override;
  bool BoxFocused() override;
  // The pointer at the middle of the main window's frame: where it is in
  // the box's surface, if over it, places the box.
  std::optional<Rect> BoxFrame() override;
  // libdecor's minimize button, on its title bar above the client area.
  // Wayland does not tell the client it is minimized: true once it has
  // asked to be (libdecor's request, in its log). The compositor answers
  // its frames for a while yet (mutter's animation); this returns once it
  // has presented none for half a second, or after ten.
  bool Minimize() override;
  // libdecor's close button; sway draws no buttons on its title bars, and
  // closes a window for its `kill` command (what its key for it does).
  bool Close() override;
  std::string Diagnostics() override;

 private:
  void StartCompositor();
  // Starts `program` as the compositor's client, and waits until its first
  // window has a buffer.
  void StartClient(const char* program);
  // The first window it made: the main form's.
  std::optional<ClientToplevel> Main();
  bool OnWeston() const { return options_.compositor == "weston"; }

  Options options_;
  // Destroyed in reverse: the demo, the screen, the compositor, the X server.
  std::unique_ptr<XServer> x_;
  std::unique_ptr<WestonServer> weston_;
  std::unique_ptr<WaylandCompositor> compositor_;
  std::unique_ptr<NestedScreen> screen_;
  std::unique_ptr<ChildProcess> demo_;
  double startSeconds_ = 0;
  int outputWidth_ = 0, outputHeight_ = 0;  // logical units
  int originX_ = 0, originY_ = 0;
  WestonServer::Box westonBox_;
};

}  // namespace sferon::test
