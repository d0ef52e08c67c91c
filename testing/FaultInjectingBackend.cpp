#include "FaultInjectingBackend.h"

#include <utility>

namespace sferon::testing {
namespace {

unsigned Bit(FaultInjectingBackend::Step step) { return 1u << static_cast<unsigned>(step); }

}  // namespace

FaultInjectingBackend::FaultInjectingBackend(std::unique_ptr<platform::Backend> inner)
    : inner_(std::move(inner)) {}

void FaultInjectingBackend::Fail(Step step, bool fail) {
  failing_ = fail ? failing_ | Bit(step) : failing_ & ~Bit(step);
}

bool FaultInjectingBackend::Fails(Step step) const { return (failing_ & Bit(step)) != 0; }

const char* FaultInjectingBackend::Name() const { return inner_->Name(); }

bool FaultInjectingBackend::CreateNativeWindow(HWND id, const platform::Rect& frame, bool positioned,
                                               const std::string& titleUtf8) {
  return inner_->CreateNativeWindow(id, frame, positioned, titleUtf8);
}

void FaultInjectingBackend::DestroyNativeWindow(HWND id) { inner_->DestroyNativeWindow(id); }

void FaultInjectingBackend::ShowNativeWindow(HWND id, bool visible) { inner_->ShowNativeWindow(id, visible); }

void FaultInjectingBackend::SetNativeTitle(HWND id, const std::string& titleUtf8) {
  inner_->SetNativeTitle(id, titleUtf8);
}

void FaultInjectingBackend::SetNativeFrame(HWND id, const platform::Rect& frame) {
  inner_->SetNativeFrame(id, frame);
}

platform::Rect FaultInjectingBackend::NativeFrame(HWND id) { return inner_->NativeFrame(id); }

platform::Size FaultInjectingBackend::NativeClientSize(HWND id) { return inner_->NativeClientSize(id); }
platform::Size FaultInjectingBackend::NativeDrawableSize(HWND id) { return inner_->NativeDrawableSize(id); }

platform::Size FaultInjectingBackend::ScreenSize() { return inner_->ScreenSize(); }

void FaultInjectingBackend::PumpEvents(int timeoutMs, platform::InputSink& sink) {
  inner_->PumpEvents(timeoutMs, sink);
}

int FaultInjectingBackend::ChoosePixelFormat(HWND id, const platform::SurfaceRequest& request) {
  return Fails(Step::kChoosePixelFormat) ? 0 : inner_->ChoosePixelFormat(id, request);
}

bool FaultInjectingBackend::SetPixelFormat(HWND id, int format, const platform::SurfaceRequest& request) {
  return !Fails(Step::kSetPixelFormat) && inner_->SetPixelFormat(id, format, request);
}

HGLRC FaultInjectingBackend::CreateContext(HWND id) {
  return Fails(Step::kCreateContext) ? nullptr : inner_->CreateContext(id);
}

bool FaultInjectingBackend::MakeCurrent(HWND id, HGLRC context) {
  if (context && Fails(Step::kMakeCurrent)) return false;
  return inner_->MakeCurrent(id, context);
}

bool FaultInjectingBackend::DeleteContext(HGLRC context) { return inner_->DeleteContext(context); }

HGLRC FaultInjectingBackend::CurrentContext() { return inner_->CurrentContext(); }

bool FaultInjectingBackend::SwapBuffers(HWND id) {
  const bool swapped = inner_->SwapBuffers(id);
  if (afterSwap) afterSwap(id);
  return swapped;
}

int FaultInjectingBackend::ShowMessageBox(HWND owner, const std::string& textUtf8,
                                          const std::string& titleUtf8, UINT style) {
  if (recordBoxes) boxes.push_back(Box{owner, textUtf8, titleUtf8, style});
  return boxAnswer;
}

}  // namespace sferon::testing
