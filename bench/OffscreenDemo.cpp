#include "OffscreenDemo.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <string>

#include "Backends.h"
#include "FaultInjectingBackend.h"
#include "Program.h"
#include "Runtime.h"

namespace sferon::bench {

void BenchForm1::DrawScene() {
  ++scenes;
  if (onScene) onScene(FSceneRotY);
  TForm1::DrawScene();
}

OffscreenDemo::OffscreenDemo() {
  std::string error;
  std::unique_ptr<platform::Backend> offscreen = platform::CreateBackend("offscreen", "sferon-bench", error);
  if (!offscreen) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return;
  }
  // Only for its swap hook: nothing fails, and the demo shows no box.
  auto backend = std::make_unique<sferon::testing::FaultInjectingBackend>(std::move(offscreen));
  backend->afterSwap = [this](HWND) {
    glFinish();
    swaps_.lastReturn = Clock::now();
    ++swaps_.count;
  };
  platform::StartApplication(std::move(backend), "sferon-bench");
  started_ = true;
  Application->CreateForm(&form_);
  form_->Show();
  Application->ProcessMessages();
}

OffscreenDemo::~OffscreenDemo() {
  if (started_) platform::StopApplication();
}

// The form keeps its GL context current on its window.
std::uint32_t OffscreenDemo::SdlWindowId() const {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  return window ? SDL_GetWindowID(window) : 0;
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
