// SPDX-License-Identifier: Zlib
#include "matrix/FloatMatrices.h"

#include <cmath>

namespace platform::matrix {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Normalize(Vec3& v) {
  const float r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (r == 0) return;
  for (float& e : v) e /= r;
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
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

Matrix Translation(float x, float y, float z) {
  Matrix m = Identity();
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}

Matrix Scaling(float x, float y, float z) {
  Matrix m = Identity();
  m[0] = x, m[5] = y, m[10] = z;
  return m;
}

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

Matrix Frustum(float l, float r, float b, float t, float n, float f) {
  Matrix m{};
  m[0] = (2.0f * n) / (r - l);
  m[5] = (2.0f * n) / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1;
  m[14] = -(2.0f * f * n) / (f - n);
  return m;
}

Matrix Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix m = Identity();
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  m[10] = -2.0f / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  return m;
}

Matrix LookAtTurn(Vec3 forward, const Vec3& up) {
  Normalize(forward);
  Vec3 side = Cross(forward, up);
  Normalize(side);
  const Vec3 upright = Cross(side, forward);
  Matrix m = Identity();
  for (int i = 0; i < 3; ++i) {
    m[i * 4] = side[i];
    m[i * 4 + 1] = upright[i];
    m[i * 4 + 2] = -forward[i];
  }
  return m;
}

}  // namespace platform::matrix
