// SPDX-License-Identifier: Zlib
// GL 1.1's matrix calls on the context's own stacks, each matrix worked out
// in floats as GL works it out, by the same steps as the view's camera
// (matrix/FloatMatrices.h).
#include <GL/gl.h>

#include <cstddef>

#include "web/gl/GlState.h"

namespace platform::webgl {
namespace {

constexpr size_t kModelViewDepth = 32, kProjectionDepth = 2;

// What is batched was drawn with the projection of then: it goes before
// the projection changes. (Vertices are in eye space: the model-view may
// change under a batch.)
ContextState& Changing() {
  ContextState& s = Current();
  if (s.matrixMode == GL_PROJECTION) FlushBatch();
  return s;
}

void MultiplyCurrent(const Matrix& m) {
  ContextState& s = Changing();
  s.Current() = Multiply(s.Current(), m);
}

}  // namespace
}  // namespace platform::webgl

using namespace platform::webgl;

extern "C" {

void glMatrixMode(GLenum mode) {
  ContextState& s = Current();
  if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
    s.Fail(GL_INVALID_ENUM);
    return;
  }
  s.matrixMode = mode;
}

void glLoadIdentity() { Changing().Current() = Identity(); }

void glLoadMatrixf(const GLfloat* m) {
  Matrix& current = Changing().Current();
  for (int i = 0; i < 16; ++i) current[i] = m[i];
}

void glMultMatrixf(const GLfloat* m) {
  Matrix b;
  for (int i = 0; i < 16; ++i) b[i] = m[i];
  MultiplyCurrent(b);
}

void glPushMatrix() {
  ContextState& s = Current();
  std::vector<Matrix>& stack = s.CurrentStack();
  if (stack.size() >= (s.matrixMode == GL_PROJECTION ? kProjectionDepth : kModelViewDepth)) {
    s.Fail(GL_STACK_OVERFLOW);
    return;
  }
  stack.push_back(stack.back());
}

void glPopMatrix() {
  ContextState& s = Changing();
  std::vector<Matrix>& stack = s.CurrentStack();
  if (stack.size() <= 1) {
    s.Fail(GL_STACK_UNDERFLOW);
    return;
  }
  stack.pop_back();
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  MultiplyCurrent(platform::matrix::Rotation(angle, x, y, z));
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
  glRotatef(static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  MultiplyCurrent(platform::matrix::Translation(x, y, z));
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) { MultiplyCurrent(platform::matrix::Scaling(x, y, z)); }

// From the bounds as GL takes them: in floats, as GL checks them.
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (n <= 0 || f <= 0 || l == r || b == t || n == f) {
    Current().Fail(GL_INVALID_VALUE);
    return;
  }
  MultiplyCurrent(platform::matrix::Frustum(l, r, b, t, n, f));
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (l == r || b == t || n == f) {
    Current().Fail(GL_INVALID_VALUE);
    return;
  }
  MultiplyCurrent(platform::matrix::Ortho(l, r, b, t, n, f));
}

}  // extern "C"
