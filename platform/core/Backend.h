// The one seam between the portable part of the platform and a window
// system. A backend creates and destroys native windows, turns native events
// into window messages, binds GL surfaces and shows message boxes; every rule
// about what those messages mean stays in the portable part.
//
// Backends: sdl/ (SDL2 with OpenGL, the real one) and null/ (headless, keeps
// real window state but has no GL; for tests of the portable rules).
#pragma once

#include <string>

#include "Win32.h"

namespace platform {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Size {
  int width = 0, height = 0;
  friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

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

// Extra state carried by an input message: the modifiers and buttons held
// when the native event happened (as GetKeyState sees them while the message
// is handled).
enum KeyStateBits : unsigned {
  kLeftDown = 0x01,
  kRightDown = 0x02,
  kShiftDown = 0x04,
  kCtrlDown = 0x08,
  kMiddleDown = 0x10,
  kAltDown = 0x20,
};

// Where a backend delivers what it translated.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned keyState) = 0;
  virtual void InvalidateWindow(HWND window) = 0;
  // Ctrl+C, SIGTERM, the session ending: close the main form.
  virtual void RequestQuit() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  // Windows. Ids are chosen by the portable part. A new window is hidden;
  // `frame` is the outer frame the form asks for.
  virtual bool CreateNativeWindow(HWND id, const Rect& frame, const std::string& titleUtf8) = 0;
  virtual void DestroyNativeWindow(HWND id) = 0;
  virtual void ShowNativeWindow(HWND id, bool visible) = 0;
  virtual void SetNativeTitle(HWND id, const std::string& titleUtf8) = 0;
  virtual void SetNativeFrame(HWND id, const Rect& frame) = 0;
  virtual Rect NativeFrame(HWND id) = 0;
  virtual Size NativeClientSize(HWND id) = 0;
  virtual Size ScreenSize() = 0;

  // Events. Translates every pending native event into the sink, waiting up
  // to `timeoutMs` for the first one (0: do not wait, negative: wait until
  // one comes).
  virtual void PumpEvents(int timeoutMs, InputSink& sink) = 0;

  // GL surfaces. A format index is 1-based; 0 means none fits.
  virtual int ChoosePixelFormat(HWND id, const SurfaceRequest& request) = 0;
  virtual bool SetPixelFormat(HWND id, int format, const SurfaceRequest& request) = 0;
  virtual HGLRC CreateContext(HWND id) = 0;
  // A null window and context releases the current context.
  virtual bool MakeCurrent(HWND id, HGLRC context) = 0;
  virtual bool DeleteContext(HGLRC context) = 0;
  virtual bool SwapBuffers(HWND id) = 0;
  // The pixels of a window's GL surface. On a scaled output there are more
  // of them than the client size has window units.
  virtual Size NativeDrawableSize(HWND id) { return NativeClientSize(id); }

  // A modal box owned by `owner` (may be null). Returns IDOK, IDCANCEL, ...
  // Input meant for the owner while the box is open is dropped.
  virtual int ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                             UINT style) = 0;
};

}  // namespace platform
