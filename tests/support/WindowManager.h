// SPDX-License-Identifier: Zlib
// A window manager on the test's own X server, started by name, and what a
// test reads of the frames it puts around windows.
//
// Each runs with a home, configuration and runtime folder of its own (a
// private directory, removed at the end), so nothing of the user's is read:
//   openbox   no session manager, no key or mouse bindings, one desktop, no
//             animation, new windows focused, windows without a place of
//             their own put by its "Smart" rule (the middle of the largest
//             free area);
//   fluxbox   its defaults (a toolbar at the bottom), but for the wallpaper,
//             which it leaves alone;
//   xfwm4     --compositor=off, in a D-Bus session of its own (its settings
//             come from xfconfd, which D-Bus starts);
//   icewm     its defaults (a task bar at the bottom);
//   twm       a .twmrc that takes the place a program asks for, puts other
//             windows at once (by default it waits for the user to place
//             each one with the mouse), and names fonts a bare Xvfb has;
//   i3        a tiling manager: a configuration with no bar, whose focus does
//             not follow the mouse; it sizes and places windows itself;
//   awesome   its own default configuration (from /etc/xdg: a bar at the
//             top, every window floating where it asks to be);
//   kwin_x11  KDE's manager on its own, in a D-Bus session of its own;
//   fvwm3     its built-in defaults, a click giving the keyboard, without
//             the modules Debian's configuration starts (pager, buttons);
//   ctwm      twm's rules as for twm above;
//   herbstluftwm  a tiling manager, with an autostart of its own that
//             starts no panel; boxes float where they ask to be;
//   dwm       a tiling manager that puts an X border round each window,
//             reparenting none; boxes float where they ask to be;
//   matchbox  (matchbox-window-manager) one window at a time, given the
//             whole screen below its title bar;
//   spectrwm  a tiling manager, without its bar.
// Most reparent the windows they manage into a frame, so find a program's
// windows by pid or name through the whole tree (XClient does), not among
// the root's children.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "Image.h"  // Rect
#include "XClient.h"
#include "XServer.h"

namespace sferon::test {

class WindowManager {
 public:
  struct Options {
    double startTimeoutSeconds = 30.0;
    std::string name = "openbox";  // one of those above
    std::string program;           // a path to run instead of the one of that name
    // false: once it runs, _NET_REQUEST_FRAME_EXTENTS is taken out of what
    // the root says it supports, so clients see a manager that tells a
    // window's frame only after mapping it (openbox still would answer).
    bool announceFrameRequests = true;
  };

  // Starts the manager on x and returns once it has taken the root: its
  // check window (_NET_SUPPORTING_WM_CHECK) names itself and it has said
  // what it supports; twm, which sets neither, once it holds the root's
  // SubstructureRedirect. Throws std::runtime_error, with its output, when
  // it cannot (an unknown name too).
  explicit WindowManager(const XServer& x);
  WindowManager(const XServer& x, Options options);
  // Stops it and what it started (SIGTERM, and SIGKILL to what still runs
  // a second later: xfconfd, for one, takes its time), then removes its directory.
  ~WindowManager();

  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  pid_t Pid() const { return process_ ? process_->Pid() : -1; }
  bool IsRunning() { return process_ && process_->IsRunning(); }
  std::string Log() const;
  // Freezes the manager (SIGSTOP) until Continue() or its end; it is
  // continued even if this process ends first (see ChildProcess::Stop).
  bool Stop() { return process_ && process_->Stop(); }
  void Continue() {
    if (process_) process_->Continue();
  }
  // From its start until it had taken the root.
  double StartSeconds() const { return startSeconds_; }
  // openbox only: has it read its configuration again with `theme` (one of
  // /usr/share/themes) instead of Clearlooks; the frames it has put up get
  // that theme's edges a moment later. Throws std::runtime_error for
  // another manager or a failed request.
  void ChangeTheme(const std::string& theme);

 private:
  void Start(const XServer& x);

  Options options_;
  std::string home_;
  std::map<std::string, std::string> env_;  // what it was started with
  std::unique_ptr<ChildProcess> process_;
  double startSeconds_ = 0;
};

// The edges a window manager says its frame adds around a client window
// (_NET_FRAME_EXTENTS).
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};
std::optional<FrameExtents> FrameExtentsOf(XClient& x, WindowId client);

// A window's names as they are stored: each property's type and its text
// in UTF-8 (WM_NAME as Xlib decodes it, from STRING or compound text). A
// property that is not there has no type.
struct StoredName {
  std::string type;
  std::string text;
};
struct StoredTitles {
  StoredName netWmName;       // _NET_WM_NAME, which title bars show
  StoredName wmName;          // WM_NAME, the older one
  StoredName netVisibleName;  // _NET_WM_VISIBLE_NAME: what openbox shows
};
StoredTitles TitlesOf(XClient& x, WindowId w);

// The outermost window that holds `client`: the window manager's frame (its
// ancestor right below the root), or the client itself when nobody framed
// it. Root coordinates, the frame's own border included.
std::optional<Rect> OuterGeometry(XClient& x, WindowId client);

}  // namespace sferon::test
