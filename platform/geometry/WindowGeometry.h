// SPDX-License-Identifier: Zlib
// One window's geometry, as one model: the form's figures and rules
// (FormGeometry, in the form's units, on every platform) and, where a window
// manager puts a frame around the window, the native window's (NativeGeometry,
// in the window system's pixels), with what passes between the two.
//
// Owned once, by the form's portable half (vcl/FormWindow.h), which makes
// it before any window and keeps it after one is gone. The core hands it
// to the backend with the native window it makes (Backend::
// CreateNativeWindow), and the backend keeps a reference until it destroys
// that window. Its inputs are the form's requests (Form().SetLeft and the
// rest), which reach the native half only here, and the window system's
// reports: the frame and client area read (Form().Created, Measured, Sized,
// Moved), the edges a manager answered, told or was measured with
// (Native().EdgesAnswered, EdgesLearnt, DrawnFrame), and the monitors and
// the scale, passed to each call that places. Its outputs are the form's
// figures (Form()) and what to ask the window system for (Native().Frame,
// Positioned, ClientAsked, and the client sizes the fit rules return).
//
// Pure, as both halves are: the backend reads and writes the window
// system, this decides.
#pragma once

#include "geometry/FormGeometry.h"
#include "geometry/NativeGeometry.h"

namespace platform {

class WindowGeometry {
 public:
  WindowGeometry() = default;
  // The model of a window that is no form's (a probe's, a test's): its
  // frame, at that place, or placed by the window system unless
  // `positioned`; its native half is started.
  static WindowGeometry ForFrame(const Rect& frame, bool positioned);

  FormGeometry& Form() { return form_; }
  const FormGeometry& Form() const { return form_; }
  NativeGeometry& Native() { return native_; }
  const NativeGeometry& Native() const { return native_; }

  // A native window is about to be made: its half starts from the frame the
  // form asks for, at the place it gave (none: the window system chooses),
  // with the client sizes it gave before any border was known, for the
  // frame to grow around them once the edges are known.
  void StartNativeWindow();
  // The form asked for another frame. `now` is the window's frame as it is
  // now, as the form measures frames: a window the manager was to place
  // keeps that place until the form names another. True when it names one
  // now, for the first time: the manager is to be told to keep it there.
  bool FrameAsked(const Rect& now);
  // The native window is gone: the form's figures stay, and a window made
  // later starts afresh.
  void WindowGone();

 private:
  FormGeometry form_;
  NativeGeometry native_;
};

}  // namespace platform
