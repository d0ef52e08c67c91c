// SPDX-License-Identifier: Zlib
// Everything the SDL backend keeps, but for what Xlib's error handlers read,
// which is process-wide as they are (x11/X11Errors.cpp).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "box/BoxWindow.h"
#include "core/Backend.h"
#include "geometry/WindowGeometry.h"
#include "gl/GlBinding.h"
#include "gl/GlWarmUp.h"
#include "sdl/SdlHandles.h"
#include "sdl/SdlMonitors.h"
#include "sdl/SdlTranslate.h"
#include "sdl/WindowSystem.h"

namespace platform {

struct SdlWindow {
  SDL_Window* window = nullptr;
  // Its window system's handles, looked up as it was attached.
  WindowHandles handles;
  // The whole title, in UTF-8. On X11 SDL is not told it, neither when the
  // window is made nor on a change: it would set both title properties,
  // right before ours.
  std::string title;
  // The window's geometry model, the form's (Backend::CreateNativeWindow):
  // its native half holds the frame the form asked for, the edges the
  // manager put around it, and whether the frame was fitted to them.
  WindowGeometry* model = nullptr;
  NativeGeometry& Geometry() { return model->Native(); }
  const NativeGeometry& Geometry() const { return model->Native(); }
  int format = 0;          // the pixel format set, 0 while none
  SurfaceRequest surface;  // what that format asked for
  bool visible = false;
  // The manager's frame has these edges, said or measured once the window
  // is shown: the client area is set as the model says (fitted once, or
  // kept across a change).
  void LearnEdges(const FrameExtents& edges, double scale);
  // The program set the client area: its size now is the form's.
  void NoteFormClient();
  Size ClientSize() const;
  // On X11: the client size of a frame drawn while the window was hidden,
  // left in the back buffer unswapped; none when there is no such frame.
  std::optional<Size> pendingFrame;
  // The window manager was asked for that frame, for the native window the
  // form has now.
  bool extentsAsked = false;
  // Whether the window system shows it, where no event tells (Wayland).
  std::unique_ptr<ShownWatch> frames;
  // Its GL surface's size in pixels when that surface was made.
  Size surfaceMadeAt;
  // Reported minimized by the window system's watch, where SDL does not
  // say so (an Iconic WM_STATE on X11).
  bool iconic = false;
};

struct SdlState;
// Makes window `id`'s native window again, at that size in window units,
// shown or hidden as it is, with its title and its current context
// (SdlWindow.cpp).
void RemakeAtSize(SdlState& s, HWND id, SdlWindow& w, int width, int height);

struct SdlContext {
  void* context = nullptr;  // the binding's
  HWND window = nullptr;    // the window it was made for, and dies with
};

struct SdlState final : SdlWindowLookup {
  std::map<HWND, SdlWindow> windows;
  // SDL's window ids, kept with every native window made or destroyed, so
  // that an event finds its window without a search.
  std::unordered_map<Uint32, HWND> bySdlId;
  std::map<HGLRC, SdlContext> contexts;
  std::uintptr_t lastContextId = 0;
  // GL's libraries, loaded as SDL's video starts, until GL itself is.
  std::unique_ptr<GlLibraryWarmUp> glWarmUp;
  // How GL is bound to SDL's windows: set once GL is loaded.
  std::unique_ptr<GlBinding> gl;
  bool glUnavailable = false;
  // An exception came out of the GL driver (Backend::AbandonGl): it is not
  // called again. The window SDL still takes for GL's current one is hidden
  // instead of destroyed, as destroying it would release the context in
  // the driver, and is left to the end of the process.
  bool glAbandoned = false;
  // The context current now and the window it draws into; the platform's
  // wglGetCurrentContext reads it here.
  HGLRC currentContext = nullptr;
  HWND currentWindow = nullptr;
  TranslatorState translator;
  // Device pixels per logical unit of SDL's windows (SdlScale.h), known once
  // the first window is made: on X11 the desktop's scale, elsewhere 1.
  double scale = 1;
  bool scaleKnown = false;
  // The message box's window, where one is kept for the next box.
  KeptBoxWindow keptBox;
  // From the first window on, what the window system says beside SDL's
  // events (on X11 the window manager's end and WM_STATE, on Wayland the
  // outputs' scales).
  std::unique_ptr<SystemWatch> watch;
  // The monitors, listed again once they changed (NoteMonitorChanges).
  KeptMonitors monitors;
  // The window that last got the keyboard focus.
  HWND active = nullptr;

  SdlWindow* Find(HWND id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
  }
  // Gives window `id` its native window, which replaces any it had (the
  // caller destroys that one), with what SDL leaves out: the whole title,
  // and no place of its own unless the form gave one.
  void Attach(HWND id, SDL_Window* window);
  // Forgets window `id`'s native window, which the caller destroys.
  void Detach(HWND id);
  // No context is current any more.
  void ReleaseCurrent();
  // After events are read: the monitors or the work area changed (`display`:
  // SDL said so among them), and are listed when next needed.
  void NoteMonitorChanges(bool display);
  // After events are read: a window manager that framed a shown window
  // without saying so beforehand has said so now, and its frame gets the
  // size the form asked for; one that changed a frame's edges since (a
  // theme read late, or changed) leaves the frame at its size.
  void FitFramesOnceKnown();
  // After events are read, on Wayland: a shown window the compositor no
  // longer shows, or shows again, is reported as hidden or shown.
  void ReportFrameAnswers(InputSink& sink);
  // True while some window is taken to be not shown by the compositor: the
  // answer that shows it again comes without an event of SDL's, so a wait
  // must end soon to see it.
  bool AwaitingShow() const;
  // After events are read, on Wayland: when an output's scale has changed,
  // each shown GL window is made again (SDL 2.26 reads the scale of a new
  // window's outputs, and of no window's later), and drawn.
  void FollowOutputScales(InputSink& sink);
  // After events are read, on X11: a shown window a manager has made
  // Iconic, or Normal again, without an unmap or _NET_WM_STATE_HIDDEN
  // (matchbox), is reported as hidden or shown.
  void ReportIconicWindows(InputSink& sink);
  // After events are read: a window manager that has gone left the focus
  // to nobody; the active window takes it back.
  void TakeFocusBackFromAGoneManager();

  HWND WindowOf(Uint32 sdlWindowId) const override;
  Size ClientSizeOf(HWND window) const override;
  void PointerOnScreen(HWND window, int& x, int& y) const override;
};

}  // namespace platform
