// SPDX-License-Identifier: Zlib
#include "web/gl/GlState.h"

#include <emscripten/html5_webgl.h>
#include <webgl/webgl1.h>

#include <map>

namespace platform::webgl {
namespace {

std::map<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE, ContextState>& States() {
  static std::map<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE, ContextState> states;
  return states;
}

}  // namespace

Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix p{};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = a[row] * b[col * 4];
      for (int k = 1; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      p[col * 4 + row] = sum;
    }
  return p;
}

ContextState& Current() {
  // Context 0 is "none": its state is drawn nowhere.
  return States()[emscripten_webgl_get_current_context()];
}

void ForgetContext(int context) { States().erase(context); }

void RestoreContext(int context) {
  auto it = States().find(context);
  if (it == States().end()) return;
  ContextState& s = it->second;
  s.program = s.buffer = 0;
  if (s.depthTest) emscripten_glEnable(GL_DEPTH_TEST);
  if (s.viewportSet) emscripten_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  emscripten_glClearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
}

}  // namespace platform::webgl
