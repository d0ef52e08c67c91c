// SPDX-License-Identifier: Zlib
// A backend that hands every call to another one: the base of the test
// tools that wrap a real backend and change only a few of its calls.
#pragma once

#include <memory>
#include <string>

#include "core/Backend.h"

namespace sferon::testing {

class ForwardingBackend : public platform::Backend {
 public:
  const char* Name() const override;
  bool CreateNativeWindow(HWND id, platform::WindowGeometry& geometry, const std::string& titleUtf8) override;
  void DestroyNativeWindow(HWND id) override;
  void ShowNativeWindow(HWND id, bool visible) override;
  void SetNativeTitle(HWND id, const std::string& titleUtf8) override;
  void AskNativeFrame(HWND id) override;
  platform::Rect NativeFrame(HWND id) override;
  platform::Size NativeClientSize(HWND id) override;
  platform::Size NativeDrawableSize(HWND id) override;
  platform::Size ScreenSize() override;
  void PumpEvents(int timeoutMs, platform::InputSink& sink) override;
  int ChoosePixelFormat(HWND id, const platform::SurfaceRequest& request) override;
  bool SetPixelFormat(HWND id, int format, const platform::SurfaceRequest& request) override;
  HGLRC CreateContext(HWND id) override;
  bool MakeCurrent(HWND id, HGLRC context) override;
  bool DeleteContext(HGLRC context) override;
  HGLRC CurrentContext() override;
  bool SwapBuffers(HWND id) override;
  void* GlProcAddress(const char* name) override;
  void AbandonGl() override;
  int ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                     UINT style) override;

 protected:
  // `inner` is not null.
  explicit ForwardingBackend(std::unique_ptr<platform::Backend> inner);
  platform::Backend& Inner() const { return *inner_; }

 private:
  std::unique_ptr<platform::Backend> inner_;
};

}  // namespace sferon::testing
