// SPDX-License-Identifier: Zlib
// What the class library asks of a window system for one form: its native
// window. Declared once here and implemented once per platform, on the core
// (widgetset/CoreWindow.cpp, over whatever backend runs) and on Win32
// (windows/Win32Window.cpp); each platform's Widgetset::NewWindow makes its
// own, so a platform that lacks one of these calls does not compile. The
// rules (what a size report changes, when borders are measured, what a
// client size given means) are the form's portable half's
// (vcl/FormWindow.h) and its window's geometry model's
// (geometry/WindowGeometry.h), which the form owns and hands to its native
// window when that is made; a native window only does and tells what the
// window system alone can.
#pragma once

#include <string>

#include "api/Win32Types.h"

namespace platform {

class WindowGeometry;

// An outer frame, in the form's units: screen pixels, or on Win32 those of
// a 96-DPI screen.
struct WindowFrame {
  int left, top, width, height;
};

// A client area, or what a frame adds to one.
struct WindowSize {
  int width, height;
  friend bool operator==(WindowSize a, WindowSize b) { return a.width == b.width && a.height == b.height; }
};

// Where a native window delivers every message for it: what the window
// system sends, what the platform's loop takes for it, and what the window
// itself makes (WM_CREATE, WM_DESTROY, the sizes the program set).
class NativeWindowEvents {
 public:
  virtual void Receive(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The window system changed the frame, in the form's units, without a
  // size or move report (Win32's new density at the same pixels).
  virtual void FrameChanged() = 0;

 protected:
  ~NativeWindowEvents() = default;
};

// What a form asks of its window when it is made.
struct NativeWindowRequest {
  // The window's geometry model, the form's, which outlives the window:
  // what the form asks for (its frame, whether it gave a place, which sizes
  // of the frame are the client area's, given before any border was
  // measured) is read there, and the window system's reports go there.
  WindowGeometry& geometry;
  std::string title;  // code page 1250
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // Makes the window, hidden. WM_CREATE reaches the events from inside, and
  // whatever else the window system sends while it makes a window (on
  // Win32 also WM_SIZE and WM_MOVE). Throws an Exception when no window
  // could be made; the window has no handle then.
  virtual void Create(const NativeWindowRequest& request) = 0;
  // Frees it; WM_DESTROY reaches the events from inside.
  virtual void Destroy() = 0;
  // Null until the window is made (on Win32, until its first message) and
  // after it is freed.
  virtual HWND Handle() const = 0;

  virtual void SetTitle(const std::string& titleCp1250) = 0;
  // The form asked its model for another frame (its figures hold it now);
  // `before` is its frame then. A platform whose units are not whole pixels
  // keeps the pixels of a length that stays, by the borders the model
  // measured last.
  virtual void SetFrame(const WindowFrame& before) = 0;
  virtual void Show(bool visible) = 0;
  // Has the window painted afresh.
  virtual void Invalidate() = 0;

  // As the window system has them now.
  virtual WindowFrame Frame() = 0;
  virtual WindowSize ClientSize() = 0;
  // The client area's pixels, which can change while its size in the form's
  // units stays (on a monitor of another density): a size report that says
  // so is news to the view, whose picture has that many pixels.
  virtual WindowSize ClientPixels() = 0;
  // Whether the window system holds the window minimized where it says so
  // apart from its size reports (Win32's IsIconic is true before WM_SIZE
  // says so, and its parked place comes first). A platform that tells it
  // only by its size reports, which the form keeps, answers false.
  virtual bool Minimized() = 0;

  // A size the program gave the window itself (its client area now, and
  // `kind`, a SIZE_ value), reported to the events at once as WM_SIZE, as
  // the original platform does from inside the call that resized the
  // window. A platform whose window system reports such sizes again later
  // may drop that echo; the form drops a report that changes nothing.
  virtual void ReportSize(WPARAM kind, WindowSize client) = 0;
};

}  // namespace platform
