// SPDX-License-Identifier: Zlib
#include "null/NullBackend.h"

#include <chrono>
#include <thread>

namespace platform {

bool NullBackend::CreateNativeWindow(HWND id, WindowGeometry& geometry, const std::string& titleUtf8) {
  windows[id] = Window{&geometry, geometry.Native().Frame(), titleUtf8, false};
  return true;
}

void NullBackend::ShowNativeWindow(HWND id, bool visible) {
  auto it = windows.find(id);
  if (it != windows.end()) it->second.visible = visible;
}

void NullBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  auto it = windows.find(id);
  if (it != windows.end()) it->second.title = titleUtf8;
}

void NullBackend::AskNativeFrame(HWND id) {
  auto it = windows.find(id);
  if (it == windows.end()) return;
  Window& w = it->second;
  w.geometry->FrameAsked(w.frame);
  w.frame = w.geometry->Native().Frame();
}

Rect NullBackend::NativeFrame(HWND id) {
  auto it = windows.find(id);
  return it == windows.end() ? Rect{} : it->second.frame;
}

// No window manager: the client area is the whole frame.
Size NullBackend::NativeClientSize(HWND id) {
  auto it = windows.find(id);
  if (it == windows.end()) return {};
  return {it->second.frame.width > 0 ? it->second.frame.width : 0,
          it->second.frame.height > 0 ? it->second.frame.height : 0};
}

void NullBackend::PumpEvents(int timeoutMs, InputSink&) {
  if (timeoutMs <= 0) return;  // nothing can arrive here but timers
  ++waits;
  std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

int NullBackend::ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                                UINT style) {
  boxes.push_back(Box{owner, textUtf8, titleUtf8, style});
  return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

}  // namespace platform
