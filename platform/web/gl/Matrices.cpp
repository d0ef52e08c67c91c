// SPDX-License-Identifier: Zlib
// GL 1.1's matrix calls, worked out in floats as GL works them out (the
// same steps as view/CameraMatrices.cpp), on the context's own stacks.
#include <GL/gl.h>

#include <cmath>

#include "web/gl/GlState.h"

namespace platform::webgl {
namespace {

constexpr double kPi = 3.14159265358979323846;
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

// glRotatef: the float sine and cosine of the angle in radians, rounded to
// a float first; about an axis of x, y or z alone, the matrix GL makes
// for it, else the general one of the normalized axis.
Matrix Rotation(float degrees, float x, float y, float z) {
  const float radians = static_cast<float>(degrees * kPi / 180.0);
  const float s = std::sin(radians), c = std::cos(radians);
  Matrix m = Identity();
  if (x == 0 && z == 0 && y != 0) {
    const float sy = y < 0 ? -s : s;
    m[0] = c, m[2] = -sy, m[8] = sy, m[10] = c;
    return m;
  }
  if (y == 0 && z == 0 && x != 0) {
    const float sx = x < 0 ? -s : s;
    m[5] = c, m[6] = sx, m[9] = -sx, m[10] = c;
    return m;
  }
  if (x == 0 && y == 0 && z != 0) {
    const float sz = z < 0 ? -s : s;
    m[0] = c, m[1] = sz, m[4] = -sz, m[5] = c;
    return m;
  }
  const float length = std::sqrt(x * x + y * y + z * z);
  if (length == 0) return m;
  x /= length, y /= length, z /= length;
  const float one = 1.0f - c;
  m[0] = x * x * one + c, m[4] = x * y * one - z * s, m[8] = x * z * one + y * s;
  m[1] = y * x * one + z * s, m[5] = y * y * one + c, m[9] = y * z * one - x * s;
  m[2] = x * z * one - y * s, m[6] = y * z * one + x * s, m[10] = z * z * one + c;
  return m;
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

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { MultiplyCurrent(Rotation(angle, x, y, z)); }

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
  glRotatef(static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  Matrix m = Identity();
  m[12] = x, m[13] = y, m[14] = z;
  MultiplyCurrent(m);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  Matrix m = Identity();
  m[0] = x, m[5] = y, m[10] = z;
  MultiplyCurrent(m);
}

// From the bounds as GL takes them: in floats.
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (n <= 0 || f <= 0 || l == r || b == t || n == f) {
    Current().Fail(GL_INVALID_VALUE);
    return;
  }
  Matrix m{};
  m[0] = (2.0f * n) / (r - l);
  m[5] = (2.0f * n) / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1;
  m[14] = -(2.0f * f * n) / (f - n);
  MultiplyCurrent(m);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
  if (l == r || b == t || n == f) {
    Current().Fail(GL_INVALID_VALUE);
    return;
  }
  Matrix m = Identity();
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  m[10] = -2.0f / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  MultiplyCurrent(m);
}

}  // extern "C"
