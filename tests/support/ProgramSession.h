// SPDX-License-Identifier: Zlib
// The real demo on one desktop: an X server with or without a window
// manager, a Wayland compositor nested in one, or the Windows build under
// Wine (on an X server and openbox of its own). What the tests ask of a
// desktop, in the same terms on each: rectangles are in the screen's
// pixels (the root's on X, the output's on Wayland), input is played at the
// screen, and keys go to whichever window the desktop has focused.
//
// A session owns everything it starts (servers, manager or compositor,
// prefix, runtime folders, the program) and ends it all when destroyed,
// whatever the test's outcome.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "Desktops.h"
#include "Image.h"

namespace sferon::test {

// The background of the view that does not animate (RGB(32, 96, 160)).
inline constexpr Rgb kStaticViewBackground{32, 96, 160};

class ProgramSession {
 public:
  virtual ~ProgramSession() = default;
  // A session of the demo on that desktop, not started yet.
  static std::unique_ptr<ProgramSession> On(const Desktop& desktop);

  // Starts the desktop, then the demo, and waits until its window shows
  // the scene. Fails the test (fatally) when it does not.
  virtual void Start() = 0;
  // On an X server without GLX, where the demo first shows its set-up
  // messages, one after the other: returns once it runs. The box asked
  // about below is then the messages' (titled "sferon-demo").
  virtual void StartWithoutGl() = 0;
  // On Wayland: starts the desktop and, in place of the demo, a view of
  // one's own that does not animate (support/programs/StaticView.cpp, its
  // background kStaticViewBackground); returns once its window has a
  // buffer, whatever is drawn in it. Program() is then that view. Fails
  // elsewhere: its check is run on Wayland only.
  virtual void StartStaticView();
  // The smallest rectangle of the screen that holds every pixel of exactly
  // that colour; nullopt when none has it, or where the screen is not read.
  virtual std::optional<Rect> ShownInColour(Rgb colour);
  // From the desktop's start until it was up.
  virtual double StartSeconds() const = 0;
  virtual ChildProcess& Program() = 0;
  // How the program ended, waited for up to `seconds`, or "running": its
  // exit code as the desktop's system has it (under Wine, Windows' own,
  // which a slow exit on a loaded machine does not turn into Wine's kill).
  virtual ExitStatus WaitForExit(double seconds) { return Program().WaitForExit(seconds); }
  // Its standard error so far; empty before it started.
  virtual std::string ProgramLog() = 0;

  // The main window's caption.
  virtual std::string Title() = 0;
  // Waits until the caption satisfies `pred`; returns the last one seen.
  std::string WaitForTitle(const std::function<bool(const std::string&)>& pred, double seconds = 10);
  // Its client area, and its whole frame (the client area itself without
  // one); nullopt when the desktop does not tell.
  virtual std::optional<Rect> Client() = 0;
  virtual std::optional<Rect> Frame() = 0;
  // The client size a tiling manager gave the window.
  virtual std::optional<Rect> Given() = 0;
  // The client area's picture (empty when there is none).
  virtual Image Shot() = 0;

  virtual void PointerTo(int x, int y) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void Button(int button, bool down) = 0;
  // The wheel turned one notch away from the user (what zooms in).
  virtual void WheelUp() = 0;
  virtual void TapKey(const std::string& keysym) = 0;
  // Holds a key down for a while, so that the keyboard repeats it.
  virtual void HoldKey(const std::string& keysym, double seconds) = 0;
  // Types `key` at the main window and waits up to `seconds` for `landed`
  // (0: looks once). Where the desktop drops keys typed before it has
  // given a new or enabled window the keyboard (Wine), the key is typed
  // again, with the focus set, until it lands: see that session.
  virtual bool TypeUntil(const std::string& key, const std::function<bool()>& landed, double seconds);

  // The main window has the keyboard (on a bare X server: the focus
  // follows the pointer, which is over it).
  virtual bool WindowFocused() = 0;
  // The about box: is one shown; has it the keyboard; its frame (on
  // Wayland only where it covers the middle of the main window's frame,
  // where a centred box is: no client can tell where else it is).
  virtual bool BoxShown() = 0;
  virtual bool BoxFocused() = 0;
  virtual std::optional<Rect> BoxFrame() = 0;
  // The box's frame once `placed` holds for it and still holds a moment
  // later; else the last one read, up to `seconds` on. A box is placed
  // again once the manager tells its frame, which a manager on a loaded
  // machine tells only after the map: until then it shows elsewhere, for a
  // few milliseconds or a few hundred, which no read of a frame that
  // stays the same for a while can tell from its last place.
  std::optional<Rect> WaitForBoxFrame(const std::function<bool(const Rect&)>& placed, double seconds = 5);
  // Asks the desktop to minimize the main window; true once it is.
  virtual bool Minimize() = 0;
  // Asks the main window to close as the desktop's close button does;
  // false when the request could not be made.
  virtual bool Close() = 0;

  virtual std::string Diagnostics() = 0;
};

// Builds the sessions of one platform; ProgramSession::On picks by the
// desktop's platform.
std::unique_ptr<ProgramSession> X11ProgramSession(const Desktop& desktop);
std::unique_ptr<ProgramSession> WaylandProgramSession(const Desktop& desktop);
std::unique_ptr<ProgramSession> WineProgramSession(const Desktop& desktop);

}  // namespace sferon::test
