// SPDX-License-Identifier: Zlib
// GL's fixed-function matrices worked out in floats, step by step as GL and
// GLU make them (glRotatef, glTranslatef, glFrustum, gluLookAt and the
// rest), so that they come out as GL holds them: to the last bit, but for
// a turn's sine, which a GL may round from a double. The view
// works out its camera's matrices with these (view/CameraMatrices.cpp) and
// our GL 1.1 layer on WebGL builds its matrix stacks with them
// (web/gl/Matrices.cpp): one set of steps, so that both draw alike. Pure:
// it includes nothing of ours.
#pragma once

#include <array>

namespace platform::matrix {

using Matrix = std::array<float, 16>;  // column-major, as GL keeps it
using Vec3 = std::array<float, 3>;

Matrix Identity();
// a times b, each element summed from the left in floats, as GL multiplies.
Matrix Multiply(const Matrix& a, const Matrix& b);

Matrix Translation(float x, float y, float z);
Matrix Scaling(float x, float y, float z);
// glRotatef: the float sine and cosine of the angle in radians, rounded to
// a float first; about an axis of x, y or z alone, the matrix GL makes for
// it, else the general one of the normalized axis (the identity for none).
Matrix Rotation(float degrees, float x, float y, float z);
// glFrustum and glOrtho, from the bounds as GL takes them: in floats.
// Bounds GL refuses (equal, or planes not in front) are the caller's to
// refuse.
Matrix Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
Matrix Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
// gluLookAt's turn: the eye looking along `forward` (the centre less the
// eye), `up` upward. gluLookAt multiplies it in, then translates by minus
// the eye. The square of a length beyond about 1e19 is infinite in floats
// and that of one below about 1e-19 is zero; GLU's matrix then does not
// turn as it should, and this one does not either.
Matrix LookAtTurn(Vec3 forward, const Vec3& up);

}  // namespace platform::matrix
