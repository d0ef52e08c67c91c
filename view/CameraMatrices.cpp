// SPDX-License-Identifier: Zlib
#include "view/CameraMatrices.h"

#include <array>
#include <cmath>

namespace {

using Matrix = TSferonMatrix;
using Vec3 = std::array<float, 3>;

constexpr double kPi = 3.14159265358979323846;

Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// a times b, each element summed from the left in floats, as GL multiplies.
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
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

// glRotatef about the y or the x axis: the float sine and cosine of the
// angle in radians, rounded to a float first.
Matrix RotationAboutY(float degrees) {
  const float radians = static_cast<float>(degrees * kPi / 180.0);
  const float s = std::sin(radians), c = std::cos(radians);
  Matrix m = Identity();
  m[0] = c;
  m[2] = -s;
  m[8] = s;
  m[10] = c;
  return m;
}

Matrix RotationAboutX(float degrees) {
  const float radians = static_cast<float>(degrees * kPi / 180.0);
  const float s = std::sin(radians), c = std::cos(radians);
  Matrix m = Identity();
  m[5] = c;
  m[6] = s;
  m[9] = -s;
  m[10] = c;
  return m;
}

void Normalize(Vec3& v) {
  const float r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (r == 0) return;
  for (float& e : v) e /= r;
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// gluLookAt from (0, 0, distance) at the origin, y up. The square of a
// distance beyond about 1e19 is infinite in floats and that of one below
// about 1e-19 is zero; GLU's matrix then does not turn as it should, and
// this one does not either.
Matrix LookAtFromZ(float distance) {
  Vec3 forward = {0, 0, -distance};
  Normalize(forward);
  Vec3 side = Cross(forward, {0, 1, 0});
  Normalize(side);
  const Vec3 up = Cross(side, forward);
  Matrix m = Identity();
  for (int i = 0; i < 3; ++i) {
    m[i * 4] = side[i];
    m[i * 4 + 1] = up[i];
    m[i * 4 + 2] = -forward[i];
  }
  return Multiply(m, Translation(0, 0, -distance));
}

// glFrustum's matrix, from the bounds as GL takes them: in floats.
Matrix Frustum(const view::FrustumBounds& bounds) {
  const float l = static_cast<float>(bounds.left), r = static_cast<float>(bounds.right);
  const float b = static_cast<float>(bounds.bottom), t = static_cast<float>(bounds.top);
  const float n = static_cast<float>(bounds.nearPlane), f = static_cast<float>(bounds.farPlane);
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

}  // namespace

namespace view {

FrustumBounds FrustumFor(float aspect, const TSferonProjection& p) {
  const TSferonProjection standard;
  if (p.FieldOfView == standard.FieldOfView && p.NearPlane == standard.NearPlane &&
      p.FarPlane == standard.FarPlane)
    return {-0.1, 0.1, -0.1 * aspect, 0.1 * aspect, 0.3, 25};
  const double half = p.NearPlane * std::tan(p.FieldOfView * kPi / 360.0);
  return {-half, half, -half * aspect, half * aspect, p.NearPlane, p.FarPlane};
}

bool IsUsable(const TSferonProjection& p) {
  // Each bound must stay a normal float, as GL keeps them, and the planes
  // apart once they are floats.
  const FrustumBounds b = FrustumFor(1, p);
  const auto normalFloat = [](double x) { return std::isnormal(static_cast<float>(x)); };
  return p.FieldOfView > 0 && p.FieldOfView < 180 && p.NearPlane > 0 && normalFloat(p.NearPlane) &&
         normalFloat(p.FarPlane) && static_cast<float>(p.FarPlane) > static_cast<float>(p.NearPlane) &&
         normalFloat(b.right);
}

TSferonMatrix ModelViewMatrix(const TSferonCamera& c) {
  const Matrix panned = Multiply(LookAtFromZ(c.R), Translation(c.X, c.Y, 0));
  return Multiply(Multiply(panned, RotationAboutY(c.Phi)), RotationAboutX(c.Theta));
}

TSferonMatrix ProjectionMatrix(float aspect, const TSferonProjection& projection) {
  return Multiply(Identity(), Frustum(FrustumFor(aspect, projection)));
}

}  // namespace view
