// SPDX-License-Identifier: Zlib
// A form's own figures: Left, Top, Width and Height (the outer frame) and
// ClientWidth and ClientHeight (what the window system leaves inside it),
// from what the program sets and what the window system reports. In the
// form's units, the same on every platform.
//
// The rules: a client size set is the frame's size less the borders last
// measured. Before any were measured (no window yet, or a window manager
// that frames a window only once it is shown) that size of the frame is the
// client's itself, "given", for the window system to fit its frame around
// once it knows the borders; a frame size set afterwards wins. Borders are
// measured only while the window has a client area (a minimized one has
// none, 0 by 0), so a client size set while minimized is the one it has
// after the restore. A form whose Left and Top were never set is placed by
// the window system; they then tell where it went.
#pragma once

#include "geometry/Shapes.h"

namespace platform {

class FormGeometry {
 public:
  // ---- The figures.
  const Rect& Frame() const { return frame_; }
  Size Client() const { return client_; }
  WindowState State() const { return state_; }
  // The frame minus the client area, as last measured while the window had
  // one (none while it has none).
  Size Borders() const { return borders_; }
  // Left or Top was set.
  bool PositionGiven() const { return positionGiven_; }
  // Which of the frame's sizes are the client area's, given before the
  // borders were measured.
  bool ClientWidthGiven() const { return clientWidthGiven_; }
  bool ClientHeightGiven() const { return clientHeightGiven_; }

  // ---- The program's requests. Each returns the frame to ask for.
  Rect SetLeft(int v);
  Rect SetTop(int v);
  Rect SetWidth(int v);
  Rect SetHeight(int v);
  Rect SetClientWidth(int v);
  Rect SetClientHeight(int v);
  // While the form has no window: the client area its frame holds, given
  // the borders the window system is known to put around a new window
  // (none where they are learnt only once it is framed).
  void HoldWithoutWindow(Size insets = {});
  // The frame for a new window with those borders: grown around the client
  // sizes given.
  Rect FrameForNewWindow(Size insets) const;

  // ---- The window system's reports.
  // A new window has this frame and client area (its borders are measured
  // apart): a form without a place of its own is where the window system
  // put it.
  void Created(const Rect& frame, Size client);
  // The frame and client area as the window system has them (not as the
  // form asked: a frame asked for may be too small for the borders and the
  // least client area it keeps), for the borders between them.
  void Measured(const Rect& frame, Size client);
  // A size report: the state, and the client area (none while minimized);
  // `frame` is the frame then, whose size is news unless minimized. The
  // borders are measured apart (Measured), from what the window system has
  // now, which a report read late may no longer be.
  void Sized(WindowState state, Size client, const Rect& frame);
  // The frame moved (or was fitted around a client size given, which keeps
  // the client's size and moves it): its place and size are news, unless
  // the window is minimized.
  void Moved(const Rect& frame, Size client);
  // Shown: a frame fitted around a client size given grew without a size
  // report. Nothing while minimized.
  void Shown(const Rect& frame);
  // The window system changed the frame in the form's units without a size
  // or move report (Win32's new density at the same pixels).
  void Reframed(const Rect& frame) { frame_ = frame; }
  // The window is gone: a form without one is all client.
  void WindowGone() { borders_ = {}; }

 private:
  bool BordersMeasured() const { return borders_.width != 0 || borders_.height != 0; }
  Rect frame_{0, 0, 640, 480};
  Size client_{640, 480};
  // What a client size set becomes a frame with, also while minimized.
  Size borders_;
  bool positionGiven_ = false;
  bool clientWidthGiven_ = false;
  bool clientHeightGiven_ = false;
  WindowState state_ = WindowState::Restored;
};

}  // namespace platform
