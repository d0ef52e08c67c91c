// SPDX-License-Identifier: Zlib
// SDL2 backend: native windows, events, OpenGL surfaces and message boxes
// through SDL2, for X11 and Wayland, and on SDL's offscreen driver.
//
// Implemented:
//  [X] windows: create hidden, show/hide, title, outer frame, client size
//  [X] events: keys (virtual keys, repeat, modifiers, scan code), mouse
//      buttons and motion with the buttons held, capture while a button is
//      held, the wheel in notches (touchpad fractions too), size, minimize,
//      maximize, restore, hidden and shown, move, expose, close, focus;
//      Ctrl+C and SIGTERM as a quit request; all of it reported to the sink,
//      which makes messages
//  [X] GL: the pixel format (no version or profile asked: a GL 1.1 driver
//      will do), contexts, swap without waiting for the vertical blank; on
//      X11 through GLX on SDL's connection, elsewhere (and on X11 asked for
//      EGL) through SDL's GL (gl/GlBinding.h)
//  [X] X11: a window manager's frame has the size the form asks for (asked
//      before the window is first shown, else measured once it is mapped,
//      or fitted once the manager tells); client sizes given before that
//      are the client's, the frame fitted around them;
//      windows without a place of their own are placed by the manager;
//      titles in any language whatever the C library's locale
//  [X] several monitors: Left and Top from the primary monitor's corner, a
//      title bar kept on some monitor (geometry/Placement.h)
//  [X] message boxes: our own modal box, drawn without GL and with a
//      fontconfig font (box/BoxWindow.h), SDL_ttf and fontconfig loaded
//      at the first box; where none can be shown (either library missing,
//      no font, the offscreen driver) its text goes to standard error
//  [X] X11: a lost server ends the program with a message; an error for a
//      wake-up sent to a window already destroyed is not fatal; any other
//      uncaught X error (a window destroyed by another program) ends it with
//      one line (x11/X11Errors.h: the `sdl` entry installs these before SDL
//      starts; Create alone does not)
//  [X] a scaled output (Wayland): the GL surface's own pixel size
//  [X] Wayland: the title bar libdecor draws where the compositor draws
//      none is inside the frame asked for (wayland/WaylandDecorations.h)
//  [X] a high-density X11 desktop (Xft.dpi, GDK_SCALE): windows that many
//      times larger in device pixels, positions and sizes to the program in
//      logical units (SdlScale.h)
//  [X] Wayland: a window the compositor does not show (minimized, say) is
//      reported hidden, and shown again, from the answers to its frame
//      callbacks (wayland/WaylandFrames.h): SDL 2.26 has no event for either
//  [X] offscreen: real GL through EGL; a GL window is made again at its new
//      size, as the driver's surfaces keep their first one
// Missing:
//  [ ] WM_CHAR and text input, X buttons, double-click messages (every press
//      is reported as a press), WM_SIZING (SDL reports sizes only after a
//      change)
//  [ ] more than one pixel format per display
//
// Its state is one struct, SdlState (SdlState.h, its methods in
// SdlState.cpp), owned by the backend: the windows, contexts, the buttons
// held, and the message box's window kept for the next box on Wayland. Only
// what Xlib's error handlers read is file-static (x11/X11Errors.cpp): Xlib
// keeps those handlers for the whole process and calls them with no pointer
// of ours. The translation of SDL events into the sink's calls is a pure
// function (SdlTranslate.h). What differs per window system is one table
// of calls, its row chosen as the video starts (WindowSystem.h; the rows
// in x11/X11System.cpp and wayland/WaylandSystem.cpp). One file a job:
// start and the screen (SdlInit), windows (SdlWindow), where frames go
// among monitors (SdlMonitors), events (SdlEvents), GL (SdlGl, bound by
// gl/GlxBinding on X11 and gl/SdlGlBinding elsewhere), the X11 side of
// windows (x11/X11Window), X errors (x11/X11Errors), Wayland frames
// (wayland/WaylandFrames) and decorations (wayland/WaylandDecorations), the
// message box (box/). Programs and tests start it by name, as `sdl` or
// `offscreen`, from Linux's driver table (linux/LinuxDrivers.cpp; the
// entries are in SdlEntry.cpp).
#pragma once

#include <memory>
#include <string>

#include "core/Backend.h"
#include "core/Backends.h"

namespace platform {

struct SdlState;

class SdlBackend final : public Backend {
 public:
  // Starts SDL's video on the driver named `videoDriver` ("offscreen"), or
  // with none named, on a real display. Fails (with a message in `error`)
  // when there is no display to show windows on; a driver that shows
  // nothing counts as none unless it was asked for by name, here or in
  // SDL_VIDEODRIVER.
  static std::unique_ptr<SdlBackend> Create(const char* videoDriver, std::string& error);
  ~SdlBackend() override;

  const char* Name() const override;

  bool CreateNativeWindow(HWND id, WindowGeometry& geometry, const std::string& titleUtf8) override;
  void DestroyNativeWindow(HWND id) override;
  void ShowNativeWindow(HWND id, bool visible) override;
  void SetNativeTitle(HWND id, const std::string& titleUtf8) override;
  void AskNativeFrame(HWND id) override;
  Rect NativeFrame(HWND id) override;
  Size NativeClientSize(HWND id) override;
  Size ScreenSize() override;

  void PumpEvents(int timeoutMs, InputSink& sink) override;

  int ChoosePixelFormat(HWND id, const SurfaceRequest& request) override;
  bool SetPixelFormat(HWND id, int format, const SurfaceRequest& request) override;
  HGLRC CreateContext(HWND id) override;
  bool MakeCurrent(HWND id, HGLRC context) override;
  bool DeleteContext(HGLRC context) override;
  HGLRC CurrentContext() override;
  bool SwapBuffers(HWND id) override;
  void* GlProcAddress(const char* name) override;
  void AbandonGl() override;
  Size NativeDrawableSize(HWND id) override;

  int ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                     UINT style) override;
  int ShowMessageBoxServing(HWND owner, const std::string& textUtf8, const std::string& titleUtf8, UINT style,
                            ModalService& program) override;

 private:
  SdlBackend();
  SdlState& State() { return *state_; }
  // `program` null: nothing else goes on while the box is open.
  int ShowBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8, UINT style,
              ModalService* program);

  std::unique_ptr<SdlState> state_;
};

// Its entries in the driver table (SdlEntry.cpp): on the display, and on
// SDL's offscreen driver.
extern const BackendDriver kSdlDriver;
extern const BackendDriver kOffscreenDriver;

}  // namespace platform
