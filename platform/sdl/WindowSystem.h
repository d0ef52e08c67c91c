// SPDX-License-Identifier: Zlib
// The window system under SDL's video, as one table of calls: what the SDL
// backend does beyond SDL, or otherwise than SDL, on each window system.
// The row is chosen once, as SDL's video starts (SdlDriver.h:
// TheWindowSystem()), so that no shared path asks which system it runs on.
//
// The rows:
//   SDL alone      WindowSystem itself: SDL does everything, nothing more is
//                  asked (SDL's dummy and KMS drivers, say)
//   offscreen      OffscreenWindowSystem (sdl/WindowSystem.cpp): as SDL
//                  alone, but a GL surface keeps the size it was made at
//   x11            X11WindowSystem (x11/X11System.cpp)
//   wayland        WaylandWindowSystem (wayland/WaylandSystem.cpp)
// A new window system's row is a class of its own, in a room of its own
// beside x11/ and wayland/, that overrides the calls where that system
// needs more than SDL; and one line in SdlDriver.cpp's choice.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "geometry/Shapes.h"
#include "sdl/SdlHandles.h"

namespace platform {

class GlBinding;

// Whether the window system shows a window, where no event of SDL's says so
// (a Wayland compositor only stops answering the frame's callbacks).
class ShownWatch {
 public:
  enum class Change { Unchanged, Shown, NotShown };
  virtual ~ShownWatch() = default;
  // Just before a frame of the window is presented.
  virtual void BeforePresent() = 0;
  // After events are read: what changed since the last call.
  virtual Change Update() = 0;
  // True while the window is taken to be not shown.
  virtual bool NotShown() const = 0;
  // The program itself hid or showed the window: what was learnt is old.
  virtual void Reset() = 0;
};

// What the window system says beside SDL's events, for the whole program:
// watched from the first window on.
class SystemWatch {
 public:
  virtual ~SystemWatch() = default;
  // After events are read, first: `active` is the shown window that last
  // had the keyboard (empty handles: none).
  virtual void AfterEvents(const WindowHandles& active) = 0;
  // Then, for each shown window: its minimized state, where the window
  // system may have changed it since without an event of SDL's; nothing
  // where it has not.
  virtual std::optional<bool> MinimizedNow(const WindowHandles& window) = 0;
  // Whether a scale SDL's windows are drawn at has changed since the last
  // call, without SDL taking note.
  virtual bool ScaleChanged() = 0;
  // Whether the monitors' work areas have changed since the last call (a
  // panel came or went), which SDL has no event for.
  virtual bool WorkAreaChanged() = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A window's handles, asked of SDL once, as a window is made or attached.
  virtual WindowHandles HandlesOf(SDL_Window* window) const;

  // --- titles and places
  // The title SDL is to give a window it makes.
  virtual const char* TitleForSdl(const std::string& titleUtf8) const;
  // A window has just been attached with this title, `placedByManager`
  // when it gives no place of its own.
  virtual void Attached(const WindowHandles& window, const std::string& titleUtf8,
                        bool placedByManager) const;
  virtual void SetTitle(SDL_Window* window, const WindowHandles& handles, const std::string& titleUtf8) const;
  // The form gave the window a place of its own: it is kept there.
  virtual void KeepPlaceGiven(const WindowHandles& window) const;
  // Device pixels per logical unit of the program's windows, read from the
  // first window made.
  virtual double DesktopScale(SDL_Window* first) const;
  // The window system scales windows itself: SDL's window sizes and
  // positions are in logical units, and a window's pixels are its
  // surface's (Wayland). Elsewhere they are device pixels, and the program
  // scales by DesktopScale.
  virtual bool ScalesWindowsItself() const;
  // A program places its windows on the monitors SDL lists (SdlMonitors.h);
  // elsewhere no program chooses its place, or there is no desktop.
  virtual bool PlacesAmongMonitors() const;

  // --- the frame around a window
  // The edges of a title bar the program draws itself; none where the
  // window system frames windows.
  virtual FrameExtents DrawnDecorations(SDL_Window* window, const WindowHandles& handles) const;
  // Asks the window manager for the edges it will put around a window not
  // shown yet; false where nobody answers such a question.
  virtual bool RequestFrameEdges(const WindowHandles& window) const;
  virtual bool AwaitFrameEdges(const WindowHandles& window, int timeoutMs, FrameExtents& edges) const;
  // Resizes a window not shown yet, and waits until it has that size.
  virtual bool ResizeUnmapped(const WindowHandles& window, int width, int height, int timeoutMs) const;
  // The edges of the frame around a shown window, as measured.
  virtual bool MeasureFrame(const WindowHandles& window, FrameExtents& edges) const;

  // --- showing a window
  // Just before SDL shows it: shown within `timeoutMs` or left to come.
  virtual void MapWithin(const WindowHandles& window, int timeoutMs) const;
  // SDL_ShowWindow itself, and whatever must watch over it.
  virtual void Show(SDL_Window* window, const WindowHandles& handles) const;
  // Just after SDL showed it.
  virtual void Shown(const WindowHandles& window) const;
  // A shown window is about to be destroyed, another made in its place.
  virtual void BeforeShownWindowGoes(SDL_Window* window) const;
  // A window about to be destroyed lets go of the decorations drawn around
  // it; false where some are left (the window is then best kept).
  virtual bool ReleaseDecorations(SDL_Window* window) const;
  // Its watch of whether it is shown, where SDL has no event for that.
  virtual std::unique_ptr<ShownWatch> WatchShown(const WindowHandles& window) const;
  // The program's watch, from the first window on; none where nothing is
  // said beside SDL's events.
  virtual std::unique_ptr<SystemWatch> WatchSystem(const WindowHandles& first) const;

  // --- drawing
  // Before a window whose surface the CPU draws (the message box's) is made.
  virtual void BeforeCpuDrawnWindow() const;
  virtual std::unique_ptr<GlBinding> MakeGlBinding() const;
  // Whether GL may give a context that draws nothing, to be tried out
  // before the view is told there is GL (indirect GLX).
  virtual bool GlMayNotDraw() const;
  // A frame swapped while its window is hidden would be lost: it is kept in
  // the back buffer and presented as the window is shown.
  virtual bool KeepsFramesOfHiddenWindows() const;
  // A GL surface keeps the size it was made at: a window is made again for
  // a new size.
  virtual bool SurfacesKeepTheirFirstSize() const;
  // A hidden window's surface keeps the size it was first drawn at until a
  // swap, which SDL skips while it is hidden: one sized since is made again
  // before it is shown.
  virtual bool HiddenSurfacesKeepTheirSize() const;

  // --- events
  // A change of the keyboard focus draws the windows anew.
  virtual bool RedrawsOnFocusChange() const;
  // A mouse button went down in a window.
  virtual void ButtonPressed(const WindowHandles& window) const;
  // A quit request came, from SDL or the connection of `window`.
  virtual void QuitRequested(const WindowHandles& window) const;
};

// The rows beside SDL alone (WindowSystem itself).
const WindowSystem& SdlAloneWindowSystem();
const WindowSystem& OffscreenWindowSystem();
const WindowSystem& X11WindowSystem();
const WindowSystem& WaylandWindowSystem();

}  // namespace platform
