// SPDX-License-Identifier: Zlib
// The one seam between the portable part of the platform and a window
// system. Downward, the portable part asks a backend to create and destroy
// native windows, bind GL surfaces and show message boxes. Upward, the
// backend reports what happened through InputSink, in its own terms (a key
// with its virtual-key code, a button at a position, a wheel turned by so
// many notches); which window messages that makes is decided once, in the
// portable part (MessageGlue), never by a backend.
//
// Backends: sdl/ (SDL2 with OpenGL, the real one) and null/ (headless, keeps
// real window state but has no GL; for tests of the portable rules).
#pragma once

#include <string>

#include "api/Win32Types.h"
#include "core/Held.h"
#include "geometry/Shapes.h"
#include "geometry/WindowGeometry.h"

namespace platform {

// What a pixel-format descriptor asks of a GL surface.
struct SurfaceRequest {
  bool doubleBuffer = false;
  int colorBits = 0;
  int depthBits = 0;
  int stencilBits = 0;
  int alphaBits = 0;
  int accumBits = 0;
  int auxBuffers = 0;
  bool stereo = false;
};

class ModalService;

// Where a backend reports what happened. Positions are in pixels, client
// positions from the window's client origin. Events for windows the backend
// does not know are not reported.
class InputSink {
 public:
  virtual ~InputSink() = default;

  // A key went down, went down again because it is held (`repeat`), or went
  // up. `scancode` is the key's position as the backend numbers it.
  virtual void InputKey(HWND window, WORD virtualKey, int scancode, bool down, bool repeat, Held held) = 0;
  // A button went down or up at a client position; `held.buttons` is the set
  // after the change.
  virtual void InputMouseButton(HWND window, MouseButton button, bool down, int x, int y, Held held) = 0;
  // The pointer moved to a client position.
  virtual void InputCursorPos(HWND window, int x, int y, Held held) = 0;
  // The wheel turned by `notches`, positive away from the user; fractions
  // (touchpads) are allowed and add up. The pointer is at a screen position.
  virtual void InputScroll(HWND window, float notches, int screenX, int screenY, Held held) = 0;

  // The window was resized, minimized, maximized or restored; the size is
  // the client area's.
  virtual void InputWindowSize(HWND window, WindowState state, int width, int height) = 0;
  // The client area moved to a screen position.
  virtual void InputWindowPos(HWND window, int x, int y) = 0;
  // The window system showed the window, or stopped showing it (unmapped,
  // hidden): what is drawn in a window not shown is seen by nobody.
  virtual void InputWindowVisibility(HWND window, bool shown) = 0;
  // Part of the window must be drawn again.
  virtual void InputWindowDamage(HWND window) = 0;
  // The user asked to close the window.
  virtual void InputWindowClose(HWND window) = 0;
  virtual void InputWindowFocus(HWND window, bool focused) = 0;
  // Ctrl+C, SIGTERM, the session ending.
  virtual void InputQuitRequest() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  // Windows. Ids are chosen by the portable part. A new window is hidden.
  // Its geometry model (geometry/WindowGeometry.h) is the form's: it
  // outlives the window, and the backend keeps it until it destroys the
  // window, reports to it what the window system says of the window (its
  // frame's edges), and asks the window system for what it answers. Its
  // native half holds the frame asked for then; without a place of its own
  // (Positioned) the window system chooses one (a window manager by its
  // own rules), and the frame's left and top are not used.
  virtual bool CreateNativeWindow(HWND id, WindowGeometry& geometry, const std::string& titleUtf8) = 0;
  virtual void DestroyNativeWindow(HWND id) = 0;
  virtual void ShowNativeWindow(HWND id, bool visible) = 0;
  virtual void SetNativeTitle(HWND id, const std::string& titleUtf8) = 0;
  // The form asked its window's model for another frame: the backend hands
  // it the window's frame as it is now (WindowGeometry::FrameAsked), and
  // asks the window system for what the model answers.
  virtual void AskNativeFrame(HWND id) = 0;
  // As the window system has them now; the frame measured as the form's
  // Left, Top, Width and Height are.
  virtual Rect NativeFrame(HWND id) = 0;
  virtual Size NativeClientSize(HWND id) = 0;
  virtual Size ScreenSize() = 0;

  // Events. Reports every pending native event to the sink, waiting up to
  // `timeoutMs` for the first one (0: do not wait, negative: wait until one
  // comes).
  virtual void PumpEvents(int timeoutMs, InputSink& sink) = 0;

  // GL surfaces. A format index is 1-based; 0 means none fits.
  virtual int ChoosePixelFormat(HWND id, const SurfaceRequest& request) = 0;
  virtual bool SetPixelFormat(HWND id, int format, const SurfaceRequest& request) = 0;
  virtual HGLRC CreateContext(HWND id) = 0;
  // A null window and context releases the current context.
  virtual bool MakeCurrent(HWND id, HGLRC context) = 0;
  virtual bool DeleteContext(HGLRC context) = 0;
  // The context current now: null once it was released or deleted, or its
  // window destroyed. The backend is the one place that knows.
  virtual HGLRC CurrentContext() = 0;
  virtual bool SwapBuffers(HWND id) = 0;
  // The address of a GL function for the context current now, GL 1.1's
  // own included; null where the driver has none, or there is no GL.
  virtual void* GlProcAddress(const char* /*name*/) { return nullptr; }
  // An exception has come out of the GL driver (AbandonGl in Win32.h):
  // from now on no call reaches it. Releasing the current context and
  // deleting a context succeed as bookkeeping, making one current, making
  // one and swapping fail, and no context is current; what the driver holds
  // is left to the end of the process, windows it may still draw into
  // included. A backend without GL has nothing to give up.
  virtual void AbandonGl() {}
  // The pixels of a window's GL surface. On a scaled output there are more
  // of them than the client size has window units.
  virtual Size NativeDrawableSize(HWND id) { return NativeClientSize(id); }

  // A modal box owned by `owner` (may be null). Returns IDOK, IDCANCEL, ...
  // Input meant for the owner while the box is open is dropped.
  virtual int ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                             UINT style) = 0;
  // The same, the rest of the program going on while the box is open
  // (core/ModalService.h). A backend whose box has no loop of its own to
  // serve it from shows the box as above.
  virtual int ShowMessageBoxServing(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                                    UINT style, ModalService& program) {
    (void)program;
    return ShowMessageBox(owner, textUtf8, titleUtf8, style);
  }
};

}  // namespace platform
