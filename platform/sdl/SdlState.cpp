// SPDX-License-Identifier: Zlib
// What the SDL backend's state does with what it keeps: native windows
// attached and forgotten, the current context, the frames of a window
// manager or a compositor learnt after events are read, and the lookups the
// event translation asks for.
#include "sdl/SdlState.h"

#include <vector>

#include "sdl/SdlClientArea.h"
#include "sdl/SdlDriver.h"
#include "sdl/SdlScale.h"

namespace platform {

Size SdlWindow::ClientSize() const {
  Size size;
  SDL_GetWindowSize(window, &size.width, &size.height);
  return size;
}

void SdlWindow::NoteFormClient() { Geometry().ClientSet(ClientSize()); }

// Maximized, full screen or minimized, the size is the manager's (some
// change the edges then, and back on the restore).
void SdlWindow::LearnEdges(const FrameExtents& edges, double scale) {
  const Uint32 managed = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED;
  const bool sizedByOthers = (SDL_GetWindowFlags(window) & managed) != 0;
  const auto client = Geometry().EdgesLearnt(edges, ClientSize(), sizedByOthers, scale);
  if (!client) return;
  if (!ClientSizeIs(window, {0, 0, client->width, client->height}))
    SDL_SetWindowSize(window, client->width, client->height);
  NoteFormClient();
}

void SdlState::Attach(HWND id, SDL_Window* window) {
  SdlWindow& w = windows[id];
  if (w.window) bySdlId.erase(SDL_GetWindowID(w.window));
  const WindowSystem& system = TheWindowSystem();
  w.window = window;
  w.handles = system.HandlesOf(window);
  w.extentsAsked = false;
  bySdlId[SDL_GetWindowID(window)] = id;
  w.frames = system.WatchShown(w.handles);
  if (!watch) {
    watch = system.WatchSystem(w.handles);
    monitors.Changed();  // a work area set before the watch began was not seen
  }
  system.Attached(w.handles, w.title, /*placedByManager=*/!w.Geometry().Positioned());
}

void SdlState::Detach(HWND id) {
  SdlWindow* w = Find(id);
  if (w && w->window) bySdlId.erase(SDL_GetWindowID(w->window));
  windows.erase(id);
}

void SdlState::ReleaseCurrent() {
  if (!glAbandoned && gl) gl->MakeCurrent(nullptr, nullptr);
  currentContext = nullptr;
  currentWindow = nullptr;
}

void SdlState::NoteMonitorChanges(bool display) {
  const bool workArea = watch && watch->WorkAreaChanged();
  if (display || workArea) monitors.Changed();
}

// Only the size: the frame's corner stayed where it was put. SDL reads the
// edges (_NET_FRAME_EXTENTS) whenever the manager changes them, on X11 only.
void SdlState::FitFramesOnceKnown() {
  for (auto& [id, w] : windows) {
    if (!w.visible) continue;
    FrameExtents b;
    if (FrameEdgesReadBySdl(w.window, b)) w.LearnEdges(b, scale);
  }
}

void SdlState::ReportFrameAnswers(InputSink& sink) {
  for (auto& [id, w] : windows) {
    if (!w.frames || !w.visible) continue;
    switch (w.frames->Update()) {
      case ShownWatch::Change::NotShown: sink.InputWindowVisibility(id, false); break;
      case ShownWatch::Change::Shown:
        sink.InputWindowVisibility(id, true);
        sink.InputWindowDamage(id);
        break;
      case ShownWatch::Change::Unchanged: break;
    }
  }
}

void SdlState::FollowOutputScales(InputSink& sink) {
  if (!watch || !watch->ScaleChanged()) return;
  // Which output a window is on, SDL keeps to itself: every shown GL
  // window is made again, once, for a change that is rare (the user's).
  std::vector<HWND> shown;
  for (auto& [id, w] : windows)
    if (w.visible && w.format != 0) shown.push_back(id);
  for (HWND id : shown) {
    SdlWindow& w = windows[id];
    int width = 0, height = 0;
    SDL_GetWindowSize(w.window, &width, &height);
    RemakeAtSize(*this, id, w, width, height);
    sink.InputWindowDamage(id);
  }
}

void SdlState::ReportIconicWindows(InputSink& sink) {
  if (!watch) return;
  for (auto& [id, w] : windows) {
    if (!w.visible) continue;
    const std::optional<bool> minimized = watch->MinimizedNow(w.handles);
    if (!minimized || *minimized == w.iconic) continue;
    const bool iconic = *minimized;
    w.iconic = iconic;
    sink.InputWindowVisibility(id, !iconic);
    if (!iconic) sink.InputWindowDamage(id);
  }
}

bool SdlState::AwaitingShow() const {
  for (const auto& [id, w] : windows)
    if (w.frames && w.visible && w.frames->NotShown()) return true;
  return false;
}

void SdlState::TakeFocusBackFromAGoneManager() {
  if (!watch) return;
  SdlWindow* w = Find(active);
  watch->AfterEvents(w && w->visible ? w->handles : WindowHandles{});
}

// The lookups of SdlWindowLookup, for the event translation.

HWND SdlState::WindowOf(Uint32 sdlWindowId) const {
  auto it = bySdlId.find(sdlWindowId);
  return it == bySdlId.end() ? nullptr : it->second;
}

Size SdlState::ClientSizeOf(HWND window) const {
  Size size;
  auto it = windows.find(window);
  if (it != windows.end()) SDL_GetWindowSize(it->second.window, &size.width, &size.height);
  return {ToLogical(size.width, scale), ToLogical(size.height, scale)};
}

// SDL knows the pointer only in the focused window's client area.
void SdlState::PointerOnScreen(HWND window, int& x, int& y) const {
  int originX = 0, originY = 0;
  auto it = windows.find(window);
  if (it != windows.end()) SDL_GetWindowPosition(it->second.window, &originX, &originY);
  int mouseX = 0, mouseY = 0;
  SDL_GetMouseState(&mouseX, &mouseY);
  x = PointToLogical(originX + mouseX, scale);
  y = PointToLogical(originY + mouseY, scale);
}

}  // namespace platform
