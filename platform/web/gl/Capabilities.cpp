// SPDX-License-Identifier: Zlib
// The calls WebGL has too, passed on when a context is current, with what a
// lost context forgets kept
// here to be set again once it is back; the fixed pipeline's capabilities,
// which WebGL does not know, are taken and do nothing (no lighting, no
// texture is ever on); and the errors of our own part before WebGL's.
#include <GL/gl.h>
#include <emscripten/html5_webgl.h>
#include <webgl/webgl1.h>

#include "web/gl/GlState.h"

using namespace platform::webgl;

namespace {

// Without a current context a GL call does nothing (and glGetString gives
// null), as GL's do; WebGL's would fail in the page's script.
bool NoContext() { return !HasCurrentContext(); }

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
  if (NoContext()) return;
  FlushBatch();
  if (cap == GL_DEPTH_TEST) Current().depthTest = true;
  if (WebGlKnows(cap)) emscripten_glEnable(cap);
}

void glDisable(GLenum cap) {
  if (NoContext()) return;
  FlushBatch();
  if (cap == GL_DEPTH_TEST) Current().depthTest = false;
  if (WebGlKnows(cap)) emscripten_glDisable(cap);
}

void glPushAttrib(GLbitfield mask) {
  ContextState& s = Current();
  if (s.attributes.size() >= 16) {
    s.Fail(GL_STACK_OVERFLOW);
    return;
  }
  s.attributes.push_back({mask, s.depthTest, s.color, s.pointSize});
}

void glPopAttrib() {
  ContextState& s = Current();
  if (s.attributes.empty()) {
    s.Fail(GL_STACK_UNDERFLOW);
    return;
  }
  const ContextState::Saved saved = s.attributes.back();
  s.attributes.pop_back();
  if (saved.mask & GL_ENABLE_BIT) saved.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  if (saved.mask & GL_CURRENT_BIT) s.color = saved.color;
  if ((saved.mask & GL_POINT_BIT) && saved.pointSize != s.pointSize) {
    FlushBatch();
    s.pointSize = saved.pointSize;
  }
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (NoContext()) return;
  FlushBatch();
  ContextState& s = Current();
  s.viewport = {x, y, width, height};
  s.viewportSet = true;
  emscripten_glViewport(x, y, width, height);
}

void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  if (NoContext()) return;
  Current().clearColor = {r, g, b, a};
  emscripten_glClearColor(r, g, b, a);
}

void glClear(GLbitfield mask) {
  if (NoContext()) return;
  FlushBatch();
  emscripten_glClear(mask);
}

// The batch goes to WebGL; WebGL's own flush is left to the browser, which
// does it when the page gives it its turn (a WebGL flush is a round trip
// to the browser's GPU process, for nothing the page could see sooner).
void glFlush() {
  if (NoContext()) return;
  FlushBatch();
}

void glFinish() {
  if (NoContext()) return;
  FlushBatch();
  emscripten_glFinish();
}

// What a program reads back or draws with WebGL of its own comes after
// what it drew before.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
  if (NoContext()) return;
  FlushBatch();
  emscripten_glReadPixels(x, y, width, height, format, type, pixels);
}

// Binding its own program, buffer or vertex layout, the program leaves ours
// to be bound again at our next draw.
void glUseProgram(GLuint program) {
  if (NoContext()) return;
  FlushBatch();
  Current().bound = false;
  emscripten_glUseProgram(program);
}

void glBindBuffer(GLenum target, GLuint buffer) {
  if (NoContext()) return;
  FlushBatch();
  Current().bound = false;
  emscripten_glBindBuffer(target, buffer);
}

void glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                           const void* pointer) {
  if (NoContext()) return;
  FlushBatch();
  Current().bound = false;
  emscripten_glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void glEnableVertexAttribArray(GLuint index) {
  if (NoContext()) return;
  FlushBatch();
  Current().bound = false;
  emscripten_glEnableVertexAttribArray(index);
}

void glDisableVertexAttribArray(GLuint index) {
  if (NoContext()) return;
  FlushBatch();
  Current().bound = false;
  emscripten_glDisableVertexAttribArray(index);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  if (NoContext()) return;
  FlushBatch();
  emscripten_glDrawArrays(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  if (NoContext()) return;
  FlushBatch();
  // WebGL 1 takes 32-bit indices once asked for them (the context is made
  // with no extension on).
  if (type == GL_UNSIGNED_INT)
    emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "OES_element_index_uint");
  emscripten_glDrawElements(mode, count, type, indices);
}

const GLubyte* glGetString(GLenum name) { return NoContext() ? nullptr : emscripten_glGetString(name); }

GLenum glGetError() {
  if (NoContext()) return GL_NO_ERROR;
  ContextState& s = Current();
  const GLenum ours = s.error;
  s.error = GL_NO_ERROR;
  return ours != GL_NO_ERROR ? ours : emscripten_glGetError();
}

}  // extern "C"
