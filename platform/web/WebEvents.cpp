// SPDX-License-Identifier: Zlib
// The page's events, as emscripten/html5.h gives them, reported to the
// backend's queue in the seam's terms. A press on a canvas captures the
// mouse: until every button is up, moves and releases anywhere on the page
// go to that window, at positions from its client origin (negative left of
// and above it), as a window that has the capture gets them. Keys go to the
// window shown or clicked last; while a modal box is open, the page's
// dialog has them and the windows get no input at all.
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "web/WebBackend.h"
#include "web/WebKeys.h"

namespace platform {
namespace {

// The backend whose windows the page's events are for; one at a time.
WebBackend* watched = nullptr;

// A wheel's notch in each of the units a browser may count in: pixels (a
// notch is 100 of them, as browsers make it), lines (3) or pages.
float Notches(const EmscriptenWheelEvent& e) {
  switch (e.deltaMode) {
    case DOM_DELTA_PIXEL: return static_cast<float>(-e.deltaY / 100.0);
    case DOM_DELTA_LINE: return static_cast<float>(-e.deltaY / 3.0);
    default: return static_cast<float>(-e.deltaY);
  }
}

unsigned Modifiers(bool shift, bool ctrl, bool alt) {
  return (shift ? kModShift : 0u) | (ctrl ? kModCtrl : 0u) | (alt ? kModAlt : 0u);
}

MouseButton ButtonOf(unsigned short button) {
  switch (button) {
    case 0: return kButtonLeft;
    case 1: return kButtonMiddle;
    case 2: return kButtonRight;
    default: return MouseButton(0);  // back, forward: no button of the design's
  }
}

HWND WindowOf(void* userData) { return static_cast<HWND>(userData); }

// Keys the browser keeps for itself when nothing in the page takes them:
// reloading, full screen, its tools, and its shortcuts with Ctrl or Meta.
bool BrowserKeepsDefault(const EmscriptenKeyboardEvent& e) {
  if (e.metaKey) return true;
  if (!std::strcmp(e.code, "F5") || !std::strcmp(e.code, "F11") || !std::strcmp(e.code, "F12")) return true;
  return e.ctrlKey && (!std::strncmp(e.code, "Key", 3) || !std::strncmp(e.code, "Digit", 5));
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (!watched || watched->boxOpen || !watched->focused) return EM_FALSE;
  const WebKey key = KeyOfCode(e->code);
  if (!key.virtualKey) return EM_FALSE;
  const HWND window = watched->focused;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const bool repeat = down && e->repeat;
  const Held held{Modifiers(e->shiftKey, e->ctrlKey, e->altKey), watched->buttons};
  watched->Queue(
      [=](InputSink& sink) { sink.InputKey(window, key.virtualKey, key.scancode, down, repeat, held); });
  return BrowserKeepsDefault(*e) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnPress(int, const EmscriptenMouseEvent* e, void* userData) {
  if (!watched || watched->boxOpen) return EM_FALSE;
  const MouseButton button = ButtonOf(e->button);
  if (!button) return EM_FALSE;
  const HWND window = WindowOf(userData);
  watched->Activate(window);
  watched->captured = window;
  watched->buttons |= button;
  int x = 0, y = 0;
  watched->Origin(window, x, y);
  x = static_cast<int>(e->clientX) - x;
  y = static_cast<int>(e->clientY) - y;
  const Held held{Modifiers(e->shiftKey, e->ctrlKey, e->altKey), watched->buttons};
  watched->Queue([=](InputSink& sink) { sink.InputMouseButton(window, button, true, x, y, held); });
  return EM_TRUE;  // no selection or drag of the page
}

EM_BOOL OnRelease(int, const EmscriptenMouseEvent* e, void*) {
  if (!watched) return EM_FALSE;
  const MouseButton button = ButtonOf(e->button);
  if (!button || !(watched->buttons & button)) return EM_FALSE;  // not pressed on a window of ours
  watched->buttons &= ~button;
  const HWND window = watched->captured;
  if (!watched->buttons) watched->captured = nullptr;
  if (!window || watched->boxOpen) return EM_FALSE;
  int x = 0, y = 0;
  watched->Origin(window, x, y);
  x = static_cast<int>(e->clientX) - x;
  y = static_cast<int>(e->clientY) - y;
  const Held held{Modifiers(e->shiftKey, e->ctrlKey, e->altKey), watched->buttons};
  watched->Queue([=](InputSink& sink) { sink.InputMouseButton(window, button, false, x, y, held); });
  return EM_TRUE;
}

EM_BOOL OnMove(int, const EmscriptenMouseEvent* e, void*) {
  if (!watched || watched->boxOpen) return EM_FALSE;
  const int pageX = static_cast<int>(e->clientX), pageY = static_cast<int>(e->clientY);
  const HWND window = watched->captured ? watched->captured : watched->WindowAt(pageX, pageY);
  if (!window) return EM_FALSE;
  int x = 0, y = 0;
  watched->Origin(window, x, y);
  x = pageX - x;
  y = pageY - y;
  const Held held{Modifiers(e->shiftKey, e->ctrlKey, e->altKey), watched->buttons};
  watched->Queue([=](InputSink& sink) { sink.InputCursorPos(window, x, y, held); });
  return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* userData) {
  if (!watched || watched->boxOpen) return EM_FALSE;
  const HWND window = watched->captured ? watched->captured : WindowOf(userData);
  const float notches = Notches(*e);
  const int x = static_cast<int>(e->mouse.clientX), y = static_cast<int>(e->mouse.clientY);
  const Held held{Modifiers(e->mouse.shiftKey, e->mouse.ctrlKey, e->mouse.altKey), watched->buttons};
  watched->Queue([=](InputSink& sink) { sink.InputScroll(window, notches, x, y, held); });
  return EM_TRUE;  // the page does not scroll under the view
}

// Without taking the loss (preventDefault) the browser never gives the
// context back.
EM_BOOL OnContextLost(int, const void*, void* userData) {
  if (!watched) return EM_TRUE;
  for (const auto& [handle, context] : watched->contexts)
    if (context.window == WindowOf(userData)) watched->ContextLost(handle);
  return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* userData) {
  if (!watched) return EM_TRUE;
  for (const auto& [handle, context] : watched->contexts)
    if (context.window == WindowOf(userData)) watched->ContextRestored(handle);
  return EM_TRUE;
}

// Leaving the page for another tab or program, a button held is let go of
// where nobody sees it: the capture ends.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  if (watched) watched->captured = nullptr, watched->buttons = 0;
  return EM_FALSE;
}

}  // namespace

void WatchPage(WebBackend& backend) {
  watched = &backend;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMove);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnRelease);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnBlur);
}

void UnwatchPage() {
  emscripten_html5_remove_all_event_listeners();
  watched = nullptr;
}

void WatchCanvas(WebBackend&, HWND id, const std::string& canvasId) {
  const std::string selector = "#" + canvasId;
  emscripten_set_mousedown_callback(selector.c_str(), id, EM_TRUE, OnPress);
  emscripten_set_wheel_callback(selector.c_str(), id, EM_TRUE, OnWheel);
  emscripten_set_webglcontextlost_callback(selector.c_str(), id, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(selector.c_str(), id, EM_TRUE, OnContextRestored);
}

void UnwatchCanvas(const std::string& canvasId) {
  const std::string selector = "#" + canvasId;
  emscripten_set_mousedown_callback(selector.c_str(), nullptr, EM_TRUE, nullptr);
  emscripten_set_wheel_callback(selector.c_str(), nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextlost_callback(selector.c_str(), nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextrestored_callback(selector.c_str(), nullptr, EM_TRUE, nullptr);
}

}  // namespace platform
