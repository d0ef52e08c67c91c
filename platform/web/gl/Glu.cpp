// SPDX-License-Identifier: Zlib
// The GLU calls a view uses, on our own matrices, in floats as GLU makes
// them (it builds its matrix in floats and multiplies it in).
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "matrix/FloatMatrices.h"

extern "C" {

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  const platform::matrix::Matrix m = platform::matrix::LookAtTurn(
      {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
       static_cast<float>(centerZ - eyeZ)},
      {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)});
  glMultMatrixf(m.data());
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
