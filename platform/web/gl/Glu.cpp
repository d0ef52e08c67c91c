// SPDX-License-Identifier: Zlib
// The GLU calls a view uses, on our own matrices, in floats as GLU makes
// them (it builds its matrix in floats and multiplies it in).
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>

namespace {

using Vec3 = std::array<float, 3>;

void Normalize(Vec3& v) {
  const float r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (r == 0) return;
  for (float& e : v) e /= r;
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

extern "C" {

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  Vec3 forward = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                  static_cast<float>(centerZ - eyeZ)};
  const Vec3 up = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
  Normalize(forward);
  Vec3 side = Cross(forward, up);
  Normalize(side);
  const Vec3 upright = Cross(side, forward);
  GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    m[i * 4] = side[i];
    m[i * 4 + 1] = upright[i];
    m[i * 4 + 2] = -forward[i];
  }
  glMultMatrixf(m);
  glTranslated(-eyeX, -eyeY, -eyeZ);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  const double top = zNear * std::tan(fovy * 3.14159265358979323846 / 360.0);
  glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
  glOrtho(left, right, bottom, top, -1, 1);
}

const GLubyte* gluGetString(GLenum name) {
  switch (name) {
    case GLU_VERSION: return reinterpret_cast<const GLubyte*>("1.3 (Sferon on WebGL)");
    case GLU_EXTENSIONS: return reinterpret_cast<const GLubyte*>("");
    default: return nullptr;
  }
}

}  // extern "C"
