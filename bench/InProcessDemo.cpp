// SPDX-License-Identifier: Zlib
#include "InProcessDemo.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <string>

#include "CurrentGlWindow.h"
#include "FaultInjectingBackend.h"
#include "core/Backends.h"
#include "core/Runtime.h"
#include "vcl/Program.h"
#include "widgetset/StartOnBackend.h"

namespace sferon::bench {

void BenchForm1::DrawScene() {
  ++scenes;
  if (onScene) onScene(FSceneRotY);
  TForm1::DrawScene();
}

InProcessDemo::InProcessDemo(const char* backendName) {
  std::string error;
  std::unique_ptr<platform::Backend> inner = platform::CreateBackend(backendName, "sferon-bench", error);
  if (!inner) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return;
  }
  // Only for its swap hook: nothing fails, and the demo shows no box.
  auto backend = std::make_unique<sferon::testing::FaultInjectingBackend>(std::move(inner));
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

InProcessDemo::~InProcessDemo() {
  if (started_) platform::StopApplication();
}

std::uint32_t InProcessDemo::SdlWindowId() const {
  SDL_Window* window = CurrentGlWindow();
  return window ? SDL_GetWindowID(window) : 0;
}

bool InProcessDemo::SurfaceSize(int& width, int& height) const {
  SDL_Window* window = CurrentGlWindow();
  if (!window) return false;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return true;
}

void InProcessDemo::Post(UINT message, WPARAM wParam, LPARAM lParam, platform::Held held) {
  platform::PostInputMessage(Window(), message, wParam, lParam, held);
}

void InProcessDemo::BareFrame() {
  const TColor c = form_->FKolorTla;
  glClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ::SwapBuffers(form_->FDeviceContext);
}

SceneState InProcessDemo::Scene() const {
  const BenchForm1& f = *form_;
  SceneState s;
  s.background = f.FKolorTla;
  s.r = f.FR;
  s.x = static_cast<float>(static_cast<double>(f.FX) + f.FDragX);
  s.y = static_cast<float>(static_cast<double>(f.FY) + f.FDragY);
  s.phi = static_cast<float>(static_cast<double>(f.FPhi) + f.FDragPhi);
  s.theta = static_cast<float>(static_cast<double>(f.FTheta) + f.FDragTheta);
  s.sceneRotY = f.FSceneRotY;
  s.sceneRotX = f.FSceneRotX;
  s.sceneX = f.FSceneX;
  s.sceneY = f.FSceneY;
  s.sceneZ = f.FSceneZ;
  return s;
}

void InProcessDemo::RawFrame() {
  DrawRawScene(Scene());
  SwapCurrentGlWindow();
  glFinish();
}

std::vector<unsigned char> InProcessDemo::ReadFrame() {
  const int w = form_->ClientWidth, h = form_->ClientHeight;
  // The buffer drawn, which Mesa's swaps keep: through GLX the front buffer
  // is the X window's, read back only where it is on the screen.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace sferon::bench
