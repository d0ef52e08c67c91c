// SPDX-License-Identifier: Zlib
#include "web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "box/BoxStyle.h"
#include "web/WebPage.h"
#include "web/gl/GlState.h"

namespace platform {
namespace {

int Handle(HGLRC context) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(context)); }
HGLRC ContextOf(int handle) { return reinterpret_cast<HGLRC>(static_cast<std::uintptr_t>(handle)); }

// The loop gives the browser its turn at least this often, also when it
// always has a message to handle, so that the page shows the frames drawn
// and keeps taking input.
constexpr double kLongestTurnMs = 16;

const char* IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return "information";
    case BoxIcon::Question: return "question";
    case BoxIcon::Warning: return "warning";
    case BoxIcon::Error: return "error";
    case BoxIcon::None: break;
  }
  return "";
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create() {
  std::unique_ptr<WebBackend> backend(new WebBackend());
  WatchPage(*backend);
  page::WatchPixelRatio();
  backend->lastYield_ = emscripten_get_now();
  return backend;
}

WebBackend::~WebBackend() {
  for (const auto& [handle, context] : contexts) {
    webgl::ForgetContext(handle);
    emscripten_webgl_destroy_context(handle);
  }
  for (const auto& [id, canvas] : canvases_) {
    UnwatchCanvas(canvas.id);
    page::RemoveCanvas(canvas.id.c_str());
  }
  UnwatchPage();
}

WebBackend::Canvas* WebBackend::Find(HWND id) {
  auto it = canvases_.find(id);
  return it == canvases_.end() ? nullptr : &it->second;
}

bool WebBackend::CreateNativeWindow(HWND id, WindowGeometry& geometry, const std::string& titleUtf8) {
  Canvas& c = canvases_[id];
  c.id = "sferon-window-" + std::to_string(reinterpret_cast<std::uintptr_t>(id));
  c.geometry = &geometry;
  c.frame = geometry.Native().Frame();
  // A page has no window manager to choose a place: the top left corner.
  if (!geometry.Native().Positioned()) c.frame.left = c.frame.top = 0;
  c.title = titleUtf8;
  page::MakeCanvas(c.id.c_str());
  stacking_.push_back(id);
  PlaceCanvas(id, c);
  WatchCanvas(*this, id, c.id);
  return true;
}

void WebBackend::DestroyNativeWindow(HWND id) {
  Canvas* c = Find(id);
  if (!c) return;
  for (auto it = contexts.begin(); it != contexts.end();) {
    if (it->second.window != id) {
      ++it;
      continue;
    }
    if (current_ == ContextOf(it->first)) {
      emscripten_webgl_make_context_current(0);
      current_ = nullptr;
    }
    webgl::ForgetContext(it->first);
    emscripten_webgl_destroy_context(it->first);
    it = contexts.erase(it);
  }
  UnwatchCanvas(c->id);
  page::RemoveCanvas(c->id.c_str());
  canvases_.erase(id);
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  if (captured == id) captured = nullptr;
  if (focused == id) focused = stacking_.empty() ? nullptr : stacking_.back();
}

void WebBackend::ShowNativeWindow(HWND id, bool visible) {
  Canvas* c = Find(id);
  if (!c) return;
  c->visible = visible;
  page::ShowCanvas(c->id.c_str(), visible);
  if (visible) Activate(id);
  MarkFirstFrameShown(*c);
}

// A frame drawn into a hidden canvas is seen once the canvas is shown, as
// long as its pixels were not set anew (which clears them) in between.
void WebBackend::MarkFirstFrameShown(const Canvas& c) {
  if (firstFrameMarked_ || !c.visible || !c.holdsFrame) return;
  page::MarkFirstFrame();
  firstFrameMarked_ = true;
}

void WebBackend::Activate(HWND id) {
  Canvas* c = Find(id);
  if (!c) return;
  focused = id;
  page::SetTitle(c->title.c_str());
  if (!stacking_.empty() && stacking_.back() == id) return;  // on top already: the page stays as it is
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  stacking_.push_back(id);
  page::RaiseCanvas(c->id.c_str());
}

void WebBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  Canvas* c = Find(id);
  if (!c) return;
  c->title = titleUtf8;
  if (focused == id) page::SetTitle(titleUtf8.c_str());
}

void WebBackend::AskNativeFrame(HWND id) {
  Canvas* c = Find(id);
  if (!c) return;
  c->geometry->FrameAsked(c->frame);
  c->frame = c->geometry->Native().Frame();
  PlaceCanvas(id, *c);
}

// A size below zero is none; the canvas is then 0 by 0, and the client area
// empty, as a window's that is shrunk to nothing.
void WebBackend::PlaceCanvas(HWND, Canvas& c) {
  c.frame.width = std::max(c.frame.width, 0);
  c.frame.height = std::max(c.frame.height, 0);
  c.pixelRatio = emscripten_get_device_pixel_ratio();
  const int wide = static_cast<int>(std::lround(c.frame.width * c.pixelRatio));
  const int high = static_cast<int>(std::lround(c.frame.height * c.pixelRatio));
  if (wide != c.pixelsWide || high != c.pixelsHigh) c.holdsFrame = false;
  c.pixelsWide = wide;
  c.pixelsHigh = high;
  page::PlaceCanvas(c.id.c_str(), c.frame.left, c.frame.top, c.frame.width, c.frame.height, c.pixelsWide,
                    c.pixelsHigh);
}

Rect WebBackend::NativeFrame(HWND id) {
  Canvas* c = Find(id);
  return c ? c->frame : Rect{};
}

Size WebBackend::NativeClientSize(HWND id) {
  Canvas* c = Find(id);
  return c ? Size{c->frame.width, c->frame.height} : Size{};
}

Size WebBackend::NativeDrawableSize(HWND id) {
  Canvas* c = Find(id);
  return c ? Size{c->pixelsWide, c->pixelsHigh} : Size{};
}

Size WebBackend::ScreenSize() {
  Size s;
  page::ViewportSize(&s.width, &s.height);
  return s;
}

HWND WebBackend::WindowAt(int pageX, int pageY) {
  for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
    Canvas& c = canvases_[*it];
    if (!c.visible) continue;
    int x = 0, y = 0;
    page::CanvasOrigin(c.id.c_str(), &x, &y);
    if (pageX >= x && pageY >= y && pageX < x + c.frame.width && pageY < y + c.frame.height) return *it;
  }
  return nullptr;
}

void WebBackend::Origin(HWND id, int& pageX, int& pageY) {
  pageX = pageY = 0;
  if (Canvas* c = Find(id)) page::CanvasOrigin(c->id.c_str(), &pageX, &pageY);
}

void WebBackend::Queue(Report report) {
  pending_.push_back(std::move(report));
  page::Wake();
}

void WebBackend::Deliver(InputSink& sink) {
  std::vector<Report> reports;
  reports.swap(pending_);
  for (Report& report : reports) report(sink);
}

// Moved to a screen of another density, or zoomed, the page has another
// pixel ratio: the canvases get the new number of pixels, and the window a
// size message, which the client size alone would not make, for its
// viewport to take them all.
void WebBackend::FollowPixelRatio(InputSink& sink) {
  const double ratio = emscripten_get_device_pixel_ratio();
  for (auto& [id, c] : canvases_) {
    if (c.pixelRatio == ratio) continue;
    PlaceCanvas(id, c);
    sink.InputWindowSize(id, WindowState::Restored, c.frame.width, c.frame.height);
  }
}

void WebBackend::PumpEvents(int timeoutMs, InputSink& sink) {
  FollowPixelRatio(sink);
  const bool had = !pending_.empty();
  Deliver(sink);
  const double now = emscripten_get_now();
  if (had || timeoutMs == 0) {
    if (now - lastYield_ < kLongestTurnMs) return;
    timeoutMs = 0;
  }
  page::Wait(timeoutMs);
  lastYield_ = emscripten_get_now();
  FollowPixelRatio(sink);
  Deliver(sink);
}

// One format: RGBA with depth and stencil as asked, double-buffered as a
// canvas always is.
int WebBackend::ChoosePixelFormat(HWND id, const SurfaceRequest&) { return Find(id) ? 1 : 0; }

bool WebBackend::SetPixelFormat(HWND id, int format, const SurfaceRequest& request) {
  Canvas* c = Find(id);
  if (!c || format != 1 || c->hasFormat) return false;
  c->hasFormat = true;
  c->format = request;
  return true;
}

HGLRC WebBackend::CreateContext(HWND id) {
  Canvas* c = Find(id);
  if (!c || !c->hasFormat || glAbandoned_) return nullptr;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // The page behind does not show through a picture cleared to alpha 0.
  attributes.alpha = c->format.alphaBits > 0;
  attributes.depth = c->format.depthBits > 0;
  attributes.stencil = c->format.stencilBits > 0;
  attributes.antialias = false;
  attributes.premultipliedAlpha = false;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  // Turning on every extension the browser has costs the first frame tens
  // of milliseconds (a query each), and GL 1.1 on WebGL 1 needs none but
  // the 32-bit indices glDrawElements may be given, turned on there.
  attributes.enableExtensionsByDefault = false;
  // The page's spare context, made while the program loaded, saves the
  // first frame the wait for the browser's first context. Its canvas is
  // another element: the canvas's event handlers go over to it.
  if (page::SpareContextFits(attributes.alpha, attributes.depth, attributes.stencil)) {
    UnwatchCanvas(c->id);
    page::AdoptSpareContext(c->id.c_str());
    WatchCanvas(*this, id, c->id);
  }
  const std::string selector = "#" + c->id;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
      emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (handle <= 0) return nullptr;
  contexts[handle] = Context{id};
  return ContextOf(handle);
}

bool WebBackend::MakeCurrent(HWND id, HGLRC context) {
  if (!context) {
    if (current_ && !glAbandoned_) webgl::FlushBatch();
    emscripten_webgl_make_context_current(0);
    webgl::ContextMadeCurrent(0);
    current_ = nullptr;
    return true;
  }
  auto it = contexts.find(Handle(context));
  if (glAbandoned_ || it == contexts.end() || it->second.window != id) return false;
  if (current_ && current_ != context) webgl::FlushBatch();  // the last context's drawing is done in it
  if (emscripten_webgl_make_context_current(it->first) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  webgl::ContextMadeCurrent(it->first);
  webgl::StartMakingProgram();
  current_ = context;
  return true;
}

bool WebBackend::DeleteContext(HGLRC context) {
  auto it = contexts.find(Handle(context));
  if (it == contexts.end()) return false;
  if (current_ == context) {
    emscripten_webgl_make_context_current(0);
    current_ = nullptr;
  }
  webgl::ForgetContext(it->first);
  if (!glAbandoned_) emscripten_webgl_destroy_context(it->first);
  contexts.erase(it);
  return true;
}

// The browser shows what was drawn when the program gives it its turn.
bool WebBackend::SwapBuffers(HWND id) {
  if (glAbandoned_ || !current_) return false;
  auto it = contexts.find(Handle(current_));
  if (it == contexts.end() || it->second.window != id || it->second.lost) return false;
  webgl::FlushBatch();
  if (Canvas* c = Find(id)) {
    c->holdsFrame = true;
    MarkFirstFrameShown(*c);
  }
  return true;
}

void WebBackend::AbandonGl() {
  glAbandoned_ = true;
  emscripten_webgl_make_context_current(0);
  webgl::ContextMadeCurrent(0);
  current_ = nullptr;
}

void WebBackend::ContextLost(int handle) {
  auto it = contexts.find(handle);
  if (it == contexts.end()) return;
  it->second.lost = true;
  page::SetStatus("The graphics (WebGL) were lost; the picture comes back when the browser restores them.");
}

// What was made in the lost context is gone: our GL layer makes its part
// anew, and sets again what the program set; the window is painted afresh.
void WebBackend::ContextRestored(int handle) {
  auto it = contexts.find(handle);
  if (it == contexts.end()) return;
  it->second.lost = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE was = emscripten_webgl_get_current_context();
  emscripten_webgl_make_context_current(handle);
  webgl::ContextMadeCurrent(handle);
  webgl::RestoreContext(handle);
  emscripten_webgl_make_context_current(was);
  webgl::ContextMadeCurrent(was);
  bool anyLost = false;
  for (const auto& [h, context] : contexts) anyLost = anyLost || context.lost;
  if (!anyLost) page::SetStatus("");
  const HWND window = it->second.window;
  Queue([window](InputSink& sink) { sink.InputWindowDamage(window); });
}

int WebBackend::ShowMessageBox(HWND, const std::string& textUtf8, const std::string& titleUtf8, UINT style) {
  const BoxStyle box = BoxStyleOf(style);
  std::string rows;
  for (const BoxButton& b : box.buttons)
    rows += (rows.empty() ? "" : "\n") + std::to_string(b.answer) + " " + b.label;
  boxOpen = true;
  captured = nullptr;
  buttons = 0;
  const int answer =
      page::ShowDialog(textUtf8.c_str(), titleUtf8.c_str(), rows.c_str(), static_cast<int>(box.defaultButton),
                       static_cast<int>(box.cancelButton), IconName(box.icon));
  boxOpen = false;
  lastYield_ = emscripten_get_now();
  return answer;
}

}  // namespace platform
