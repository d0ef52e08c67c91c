// SPDX-License-Identifier: Zlib
// The browser backend: the program in a web page, built with emscripten.
// Each native window is a <canvas> of the page, placed at the form's Left
// and Top, its CSS size the client size and its pixels that size times the
// page's devicePixelRatio; each GL context is a WebGL context on it, drawn
// with GL 1.1's immediate mode by web/gl. Input comes from the page's events
// (emscripten/html5.h), time from the browser's clock, and the message loop
// blocks as it does elsewhere: while it waits, the program is suspended
// (Asyncify) and the browser has its turn.
//
// Implemented:
//  [X] canvases per window, following the page's pixel ratio
//  [X] mouse, captured while a button is held; the wheel; keys by their code
//  [X] the caption in document.title (the window shown or clicked last)
//  [X] WebGL contexts, their loss (said on the page) and restoring
//  [X] message boxes as a modal <dialog>
// A page has no frame around a window, no minimizing and no session or
// signals: none of those is reported.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Backend.h"
#include "core/Backends.h"

namespace platform {

class WebBackend : public Backend {
 public:
  // Starts on the page: its event handlers set, the pixel ratio watched.
  static std::unique_ptr<WebBackend> Create();
  ~WebBackend() override;

  const char* Name() const override { return "web"; }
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
  HGLRC CurrentContext() override { return current_; }
  bool SwapBuffers(HWND id) override;
  void AbandonGl() override;
  Size NativeDrawableSize(HWND id) override;
  int ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                     UINT style) override;

  // What the page's event handlers (WebEvents.cpp) report: queued, and
  // handed to the sink at the next PumpEvents.
  using Report = std::function<void(InputSink&)>;
  void Queue(Report report);
  // No report waits to be handed on.
  bool Idle() const { return pending_.empty(); }
  struct Canvas {
    std::string id;                      // the element's id
    WindowGeometry* geometry = nullptr;  // the form's, from the canvas's making
    Rect frame;                          // in CSS pixels; the client area is all of it
    std::string title;
    bool visible = false;
    bool hasFormat = false;
    SurfaceRequest format;
    double pixelRatio = 1;
    int pixelsWide = 0, pixelsHigh = 0;
    bool holdsFrame = false;  // a frame was drawn since it last had its pixels set
  };
  Canvas* Find(HWND id);
  // The visible window whose canvas holds a page position (client
  // coordinates of the page), the topmost first; null when none does.
  HWND WindowAt(int pageX, int pageY);
  // Where a window's client area is on the page now.
  void Origin(HWND id, int& pageX, int& pageY);
  // The window shown or clicked last: it has the keys, lies on top and
  // gives the page its title.
  void Activate(HWND id);
  HWND captured = nullptr;  // where the mouse goes while a button is held
  HWND focused = nullptr;   // where keys go
  unsigned buttons = 0;     // the MouseButton set held
  bool boxOpen = false;     // a modal box has the page
  // Contexts by handle, with their window; lost ones until restored.
  struct Context {
    HWND window;
    bool lost = false;
  };
  std::map<int, Context> contexts;
  void ContextLost(int context);
  void ContextRestored(int context);

 private:
  WebBackend() = default;
  void PlaceCanvas(HWND id, Canvas& c);
  void FollowPixelRatio(InputSink& sink);
  void Deliver(InputSink& sink);
  // The page's first-frame mark, once a frame is in a shown canvas.
  void MarkFirstFrameShown(const Canvas& c);

  std::map<HWND, Canvas> canvases_;
  std::vector<HWND> stacking_;  // bottom to top
  std::vector<Report> pending_;
  HGLRC current_ = nullptr;
  bool glAbandoned_ = false;
  bool firstFrameMarked_ = false;
  double lastYield_ = 0;
};

// The page's event handlers for a backend, set up once (WebEvents.cpp);
// the canvas of a new window gets its own with WatchCanvas.
void WatchPage(WebBackend& backend);
void UnwatchPage();
void WatchCanvas(WebBackend& backend, HWND id, const std::string& canvasId);
void UnwatchCanvas(const std::string& canvasId);

// Its entry in the driver table (WebEntry.cpp).
extern const BackendDriver kWebDriver;

}  // namespace platform
