// SPDX-License-Identifier: Zlib
#include "widgetset/CoreWindow.h"

#include "core/Runtime.h"
#include "text/Codepage.h"
#include "vcl/SysUtils.h"

namespace platform {
namespace {

Backend& TheBackend() { return Runtime().TheBackend(); }

}  // namespace

void CoreWindow::Deliver(void* self, const QueuedMessage& m) {
  static_cast<CoreWindow*>(self)->events_.Receive(m.message, m.wParam, m.lParam);
}

// The window system sends nothing while a window is made here: WM_CREATE is
// the core's own, once the window is registered.
void CoreWindow::Create(const NativeWindowRequest& request) {
  RuntimeState& rt = Runtime();
  const HWND id = rt.NewWindowId();
  if (!rt.TheBackend().CreateNativeWindow(id, request.geometry, Cp1250ToUtf8(request.title)))
    throw Exception("Error creating window");
  id_ = id;
  rt.RegisterWindow(id, WindowTarget{&Deliver, this});
  events_.Receive(WM_CREATE, 0, 0);
}

void CoreWindow::Destroy() {
  RuntimeState& rt = Runtime();
  events_.Receive(WM_DESTROY, 0, 0);
  rt.TheBackend().DestroyNativeWindow(id_);
  rt.ForgetWindow(id_);
  id_ = nullptr;
}

void CoreWindow::SetTitle(const std::string& titleCp1250) {
  TheBackend().SetNativeTitle(id_, Cp1250ToUtf8(titleCp1250));
}

// The core's units are the backend's: the frame the model asks for is all
// it needs, and the backend takes it there.
void CoreWindow::SetFrame(const WindowFrame&) { TheBackend().AskNativeFrame(id_); }

void CoreWindow::Show(bool visible) { TheBackend().ShowNativeWindow(id_, visible); }

void CoreWindow::Invalidate() { Runtime().Queue().Invalidate(id_); }

WindowFrame CoreWindow::Frame() {
  const Rect r = TheBackend().NativeFrame(id_);
  return {r.left, r.top, r.width, r.height};
}

WindowSize CoreWindow::ClientSize() {
  const Size s = TheBackend().NativeClientSize(id_);
  return {s.width, s.height};
}

WindowSize CoreWindow::ClientPixels() {
  const Size s = TheBackend().NativeDrawableSize(id_);
  return {s.width, s.height};
}

void CoreWindow::ReportSize(WPARAM kind, WindowSize client) {
  Runtime().Glue().SendSize(id_, kind, client.width, client.height);
}

}  // namespace platform
