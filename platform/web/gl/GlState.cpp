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

ContextState* current = nullptr;
int currentHandle = 0;

}  // namespace

// Context 0 is "none": its state is drawn nowhere.
ContextState& Current() {
  if (!current) current = &States()[0];
  return *current;
}

bool HasCurrentContext() { return currentHandle != 0; }

void ContextMadeCurrent(int context) {
  currentHandle = context;
  current = &States()[context];
}

void ForgetContext(int context) {
  if (context == currentHandle) ContextMadeCurrent(0);
  if (context != 0) States().erase(context);
}

void RestoreContext(int context) {
  auto it = States().find(context);
  if (it == States().end()) return;
  ContextState& s = it->second;
  s.program = s.buffer = 0;
  s.sent = false;
  s.bound = false;
  s.sentPointSize = 0;
  s.batch.clear();
  s.batchMode = 0;
  if (s.depthTest) emscripten_glEnable(GL_DEPTH_TEST);
  if (s.viewportSet) emscripten_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  emscripten_glClearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
}

}  // namespace platform::webgl
