// In-process forms on SDL's offscreen driver (EGL with Mesa): real GL, no
// X server. Message boxes are recorded instead of shown, and each GL set-up
// step can be made to fail (FaultInjectingBackend).
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Backends.h"
#include "FaultInjectingBackend.h"
#include "OpenForm1.h"
#include "PngWriter.h"
#include "Program.h"
#include "Runtime.h"
#include "Unit1.h"

using sferon::testing::FaultInjectingBackend;

// TForm1 with its state in reach, counting the frames it draws.
class TestForm1 : public OpenForm1 {
 public:
  using OpenForm1::OpenForm1;

  // Every frame drawn with the scene counts.
  int scenes = 0;

 protected:
  void DrawScene() override {
    ++scenes;
    TForm1::DrawScene();
  }
};

struct Rgb {
  int r, g, b;
};

// What the last Render presented, read back from the surface.
class Frame {
 public:
  explicit Frame(const TSferon& form) : width_(form.ClientWidth), height_(form.ClientHeight) {
    GLint doubleBuffered = 0;
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_FRONT : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    pixels_.resize(static_cast<size_t>(width_) * height_ * 3);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // x from the left, y from the top, as on the screen.
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  int Count(Rgb c, int tolerance = 8, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = width_;
    if (y1 < 0) y1 = height_;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        if (Near(At(x, y), c, tolerance)) ++n;
      }
    return n;
  }
  // For looking at a failure: the frame as a PNG file.
  void Save(const std::string& path) const {
    sferon::test::Image image(width_, height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const Rgb p = At(x, y);
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
        image.rgb[i] = static_cast<uint8_t>(p.r);
        image.rgb[i + 1] = static_cast<uint8_t>(p.g);
        image.rgb[i + 2] = static_cast<uint8_t>(p.b);
      }
    sferon::test::WritePng(path, image);
  }
  // Bounding box of a colour: {left, top, right, bottom}, or all -1.
  std::vector<int> Bounds(Rgb c, int tolerance = 8) const {
    int l = width_, t = height_, r = -1, b = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (Near(At(x, y), c, tolerance)) {
          l = std::min(l, x);
          t = std::min(t, y);
          r = std::max(r, x);
          b = std::max(b, y);
        }
      }
    if (r < 0) return {-1, -1, -1, -1};
    return {l, t, r, b};
  }

 private:
  static bool Near(Rgb p, Rgb c, int tolerance) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
  }

  int width_, height_;
  std::vector<unsigned char> pixels_;
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kLightBlue{100, 100, 255}, kRed{255, 0, 0},
    kBlue{0, 0, 255}, kYellow{255, 255, 0}, kGreen{0, 255, 0};

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::unique_ptr<platform::Backend> offscreen =
        platform::CreateBackend("offscreen", "sferon-tests", error);
    ASSERT_TRUE(offscreen) << error;
    auto backend = std::make_unique<FaultInjectingBackend>(std::move(offscreen));
    backend_ = backend.get();
    platform::StartApplication(std::move(backend), "sferon-tests");
  }
  void TearDown() override {
    if (backend_) platform::StopApplication();
  }

  TestForm1* MakeForm() { return new TestForm1(Application); }

  // Queues an input message as the backend would, with the modifiers and
  // buttons held at its moment, and handles everything waiting.
  void Send(TCustomForm* form, UINT message, WPARAM wParam, LPARAM lParam, unsigned keyState = 0) {
    platform::PostInputMessage(form->Handle, message, wParam, lParam, keyState);
    Application->ProcessMessages();
  }
  std::string CaptionOf(TCustomForm* form) { return form->Caption.operator AnsiString().str(); }

  FaultInjectingBackend* backend_ = nullptr;
};
