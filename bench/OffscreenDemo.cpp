#include "OffscreenDemo.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Program.h"
#include "Runtime.h"
#include "sdl/SdlState.h"

namespace sferon::bench {

std::unique_ptr<BenchBackend> BenchBackend::Make() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  if (!StartVideo(error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return nullptr;
  }
  return std::unique_ptr<BenchBackend>(new BenchBackend());
}

bool BenchBackend::SwapBuffers(HWND id) {
  const bool ok = SdlBackend::SwapBuffers(id);
  glFinish();
  lastSwapReturn = Clock::now();
  ++swaps;
  return ok;
}

std::uint32_t BenchBackend::SdlWindowId(HWND id) {
  platform::SdlWindow* w = State().Find(id);
  return w && w->window ? SDL_GetWindowID(w->window) : 0;
}

void BenchForm1::DrawScene() {
  ++scenes;
  if (onScene) onScene(FSceneRotY);
  TForm1::DrawScene();
}

OffscreenDemo::OffscreenDemo() {
  std::unique_ptr<BenchBackend> backend = BenchBackend::Make();
  if (!backend) return;
  backend_ = backend.get();
  platform::StartApplication(std::move(backend), "sferon-bench");
  Application->CreateForm(&form_);
  form_->Show();
  Application->ProcessMessages();
}

OffscreenDemo::~OffscreenDemo() {
  if (backend_) platform::StopApplication();
}

void OffscreenDemo::Post(UINT message, WPARAM wParam, LPARAM lParam, unsigned keyState) {
  platform::PostInputMessage(Window(), message, wParam, lParam, keyState);
}

void OffscreenDemo::BareFrame() {
  const TColor c = form_->FKolorTla;
  glClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ::SwapBuffers(form_->FDeviceContext);
}

}  // namespace sferon::bench
