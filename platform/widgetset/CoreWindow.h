// SPDX-License-Identifier: Zlib
// A form's native window on the platform's own core: made through the
// backend under an id of the core's, and registered with the core, so that
// the messages the glue and the loop make for it come back to the form.
#pragma once

#include "core/MessageQueue.h"
#include "vcl/NativeWindow.h"

namespace platform {

class CoreWindow final : public NativeWindow {
 public:
  explicit CoreWindow(NativeWindowEvents& events) : events_(events) {}

  void Create(const NativeWindowRequest& request) override;
  void Destroy() override;
  HWND Handle() const override { return id_; }
  void SetTitle(const std::string& titleCp1250) override;
  void SetFrame(const WindowFrame& before) override;
  void Show(bool visible) override;
  void Invalidate() override;
  WindowFrame Frame() override;
  WindowSize ClientSize() override;
  // The GL surface's: a backend whose pixels change while the client size
  // stays (a web page zoomed) reports that size anew.
  WindowSize ClientPixels() override;
  // The core knows a window minimized by its size reports alone.
  bool Minimized() override { return false; }
  // Through the glue, at once: the backend's echo of it later is the
  // window's last size again, which the form drops.
  void ReportSize(WPARAM kind, WindowSize client) override;

 private:
  static void Deliver(void* self, const QueuedMessage& m);

  NativeWindowEvents& events_;
  HWND id_ = nullptr;
};

}  // namespace platform
