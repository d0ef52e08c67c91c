// SPDX-License-Identifier: Zlib
// The calls WebGL has too, passed on, with what a lost context forgets kept
// here to be set again once it is back; the fixed pipeline's capabilities,
// which WebGL does not know, are taken and do nothing (no lighting, no
// texture is ever on); and the errors of our own part before WebGL's.
#include <GL/gl.h>
#include <webgl/webgl1.h>

#include "web/gl/GlState.h"

using namespace platform::webgl;

namespace {

bool WebGlKnows(GLenum cap) {
  switch (cap) {
    case GL_BLEND:
    case GL_CULL_FACE:
    case GL_DEPTH_TEST:
    case GL_DITHER:
    case GL_POLYGON_OFFSET_FILL:
    case GL_SCISSOR_TEST:
    case GL_STENCIL_TEST: return true;
    default: return false;
  }
}

}  // namespace

extern "C" {

void glEnable(GLenum cap) {
  if (cap == GL_DEPTH_TEST) Current().depthTest = true;
  if (WebGlKnows(cap)) emscripten_glEnable(cap);
}

void glDisable(GLenum cap) {
  if (cap == GL_DEPTH_TEST) Current().depthTest = false;
  if (WebGlKnows(cap)) emscripten_glDisable(cap);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  ContextState& s = Current();
  s.viewport = {x, y, width, height};
  s.viewportSet = true;
  emscripten_glViewport(x, y, width, height);
}

void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Current().clearColor = {r, g, b, a};
  emscripten_glClearColor(r, g, b, a);
}

GLenum glGetError() {
  ContextState& s = Current();
  const GLenum ours = s.error;
  s.error = GL_NO_ERROR;
  return ours != GL_NO_ERROR ? ours : emscripten_glGetError();
}

}  // extern "C"
