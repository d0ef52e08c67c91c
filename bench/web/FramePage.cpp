// SPDX-License-Identifier: Zlib
// The benchmarks' page: the demo as it starts (its clock stopped, so that
// the frame stays the same), and the same frame drawn by hand on WebGL in
// the same context: the least a page must do to show that picture (one
// buffer of the scene, made once; the clear, the white axes, the four
// wedges and the blue axes in three draws). bench.mjs times both through:
//   sferon_bench_view(n)   n frames drawn by the view (Render)
//   sferon_bench_hand(n)   n frames drawn by hand
//   sferon_bench_differing()  pixels further than 16 apart between the two
//                          frames (the hand one uses the GPU's turns of the
//                          wedges; only edges may differ)
// Each batch ends reading a pixel back, so that the GPU's work is counted.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Runtime.h"
#include "demo/Unit1.h"
#include "vcl/Program.h"
#include "view/CameraMatrices.h"

namespace {

struct Vertex {
  float x, y, z, r, g, b, a;
};

struct Hand {
  GLuint program = 0, buffer = 0;
  GLint modelView = -1, projection = -1;
  GLsizei lines = 6, triangles = 48;
};
Hand hand;

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

void Axes(std::vector<Vertex>& v, float r, float g, float b) {
  const float ends[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const auto& e : ends) {
    v.push_back({0, 0, 0, r, g, b, 1});
    v.push_back({e[0], e[1], e[2], r, g, b, 1});
  }
}

// The demo's four wedges, each turned a further 90 degrees about y.
void Wedges(std::vector<Vertex>& v) {
  const float A[3] = {-1, -1, 1}, B[3] = {1, -1, 1}, C[3] = {0, 1, 1}, D[3] = {0, -1, 2};
  const float* faces[4][3] = {{A, B, C}, {A, B, D}, {A, D, C}, {B, D, C}};
  const float colours[4][3] = {{1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int k = 0; k < 4; ++k) {
    const double turn = k * 3.14159265358979323846 / 2;
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    for (int f = 0; f < 4; ++f)
      for (const float* p : faces[f])
        v.push_back({c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2], colours[f][0], colours[f][1],
                     colours[f][2], 1});
  }
}

void SetUpHand() {
  const GLuint program = glCreateProgram();
  const GLuint vs =
      Compile(GL_VERTEX_SHADER,
              "attribute vec3 position; attribute vec4 color;"
              "uniform mat4 modelView, projection; varying vec4 shade;"
              "void main() { gl_Position = projection * (modelView * vec4(position, 1.0)); shade = color; }");
  const GLuint fs =
      Compile(GL_FRAGMENT_SHADER,
              "precision mediump float; varying vec4 shade; void main() { gl_FragColor = shade; }");
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "color");
  glLinkProgram(program);
  hand.program = program;
  hand.modelView = glGetUniformLocation(program, "modelView");
  hand.projection = glGetUniformLocation(program, "projection");
  std::vector<Vertex> v;
  Axes(v, 1, 1, 1);
  Wedges(v);
  Axes(v, 100 / 255.0f, 100 / 255.0f, 1);
  glGenBuffers(1, &hand.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, hand.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
}

void HandFrame() {
  if (!hand.program) SetUpHand();
  const TSferonMatrix mv = view::ModelViewMatrix(Form1->GetCamera());
  const TSferonMatrix p =
      view::ProjectionMatrix(static_cast<float>(Form1->ClientHeight) / Form1->ClientWidth);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(hand.program);
  glUniformMatrix4fv(hand.modelView, 1, GL_FALSE, mv.data());
  glUniformMatrix4fv(hand.projection, 1, GL_FALSE, p.data());
  glBindBuffer(GL_ARRAY_BUFFER, hand.buffer);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glDrawArrays(GL_LINES, 0, hand.lines);
  glDrawArrays(GL_TRIANGLES, hand.lines, hand.triangles);
  glDrawArrays(GL_LINES, hand.lines + hand.triangles, hand.lines);
}

void ReadOnePixel() {
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

std::vector<unsigned char> Pixels() {
  const int w = Form1->ClientWidth, h = Form1->ClientHeight;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::Runtime().StopClock();
  try {
    Application->Initialize();
    Application->CreateForm(&Form1);
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }

extern "C" {

EMSCRIPTEN_KEEPALIVE void sferon_bench_view(int frames) {
  for (int i = 0; i < frames; ++i) Form1->Render();
  ReadOnePixel();
}

EMSCRIPTEN_KEEPALIVE void sferon_bench_hand(int frames) {
  for (int i = 0; i < frames; ++i) HandFrame();
  ReadOnePixel();
}

EMSCRIPTEN_KEEPALIVE int sferon_bench_differing() {
  Form1->Render();
  const std::vector<unsigned char> view = Pixels();
  HandFrame();
  const std::vector<unsigned char> byHand = Pixels();
  int differing = 0;
  for (size_t i = 0; i < view.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(view[i + c] - byHand[i + c]) > 16) {
        ++differing;
        break;
      }
  return differing;
}

}  // extern "C"
