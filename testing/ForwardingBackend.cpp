// SPDX-License-Identifier: Zlib
#include "ForwardingBackend.h"

#include <utility>

namespace sferon::testing {

ForwardingBackend::ForwardingBackend(std::unique_ptr<platform::Backend> inner) : inner_(std::move(inner)) {}

const char* ForwardingBackend::Name() const { return inner_->Name(); }

bool ForwardingBackend::CreateNativeWindow(HWND id, platform::WindowGeometry& geometry,
                                           const std::string& titleUtf8) {
  return inner_->CreateNativeWindow(id, geometry, titleUtf8);
}

void ForwardingBackend::DestroyNativeWindow(HWND id) { inner_->DestroyNativeWindow(id); }

void ForwardingBackend::ShowNativeWindow(HWND id, bool visible) { inner_->ShowNativeWindow(id, visible); }

void ForwardingBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  inner_->SetNativeTitle(id, titleUtf8);
}

void ForwardingBackend::AskNativeFrame(HWND id) { inner_->AskNativeFrame(id); }

platform::Rect ForwardingBackend::NativeFrame(HWND id) { return inner_->NativeFrame(id); }

platform::Size ForwardingBackend::NativeClientSize(HWND id) { return inner_->NativeClientSize(id); }

platform::Size ForwardingBackend::NativeDrawableSize(HWND id) { return inner_->NativeDrawableSize(id); }

platform::Size ForwardingBackend::ScreenSize() { return inner_->ScreenSize(); }

void ForwardingBackend::PumpEvents(int timeoutMs, platform::InputSink& sink) {
  inner_->PumpEvents(timeoutMs, sink);
}

int ForwardingBackend::ChoosePixelFormat(HWND id, const platform::SurfaceRequest& request) {
  return inner_->ChoosePixelFormat(id, request);
}

bool ForwardingBackend::SetPixelFormat(HWND id, int format, const platform::SurfaceRequest& request) {
  return inner_->SetPixelFormat(id, format, request);
}

HGLRC ForwardingBackend::CreateContext(HWND id) { return inner_->CreateContext(id); }

bool ForwardingBackend::MakeCurrent(HWND id, HGLRC context) { return inner_->MakeCurrent(id, context); }

bool ForwardingBackend::DeleteContext(HGLRC context) { return inner_->DeleteContext(context); }

HGLRC ForwardingBackend::CurrentContext() { return inner_->CurrentContext(); }

bool ForwardingBackend::SwapBuffers(HWND id) { return inner_->SwapBuffers(id); }

void* ForwardingBackend::GlProcAddress(const char* name) { return inner_->GlProcAddress(name); }
void ForwardingBackend::AbandonGl() { inner_->AbandonGl(); }

int ForwardingBackend::ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                                      UINT style) {
  return inner_->ShowMessageBox(owner, textUtf8, titleUtf8, style);
}

}  // namespace sferon::testing
