// SPDX-License-Identifier: Zlib
#include "view/CameraMatrices.h"

#include <cmath>
#include <type_traits>

#include "matrix/FloatMatrices.h"

namespace {

using Matrix = TSferonMatrix;
using platform::matrix::Identity;
using platform::matrix::Multiply;
using platform::matrix::Rotation;
using platform::matrix::Translation;

constexpr double kPi = 3.14159265358979323846;

static_assert(std::is_same_v<TSferonMatrix, platform::matrix::Matrix>, "the view's matrices are GL's");

// gluLookAt from (0, 0, distance) at the origin, y up.
Matrix LookAtFromZ(float distance) {
  return Multiply(platform::matrix::LookAtTurn({0, 0, -distance}, {0, 1, 0}), Translation(0, 0, -distance));
}

// glFrustum's matrix, from the bounds as GL takes them: in floats.
Matrix Frustum(const view::FrustumBounds& b) {
  return platform::matrix::Frustum(static_cast<float>(b.left), static_cast<float>(b.right),
                                   static_cast<float>(b.bottom), static_cast<float>(b.top),
                                   static_cast<float>(b.nearPlane), static_cast<float>(b.farPlane));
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
  return Multiply(Multiply(panned, Rotation(c.Phi, 0, 1, 0)), Rotation(c.Theta, 1, 0, 0));
}

TSferonMatrix ProjectionMatrix(float aspect, const TSferonProjection& projection) {
  return Multiply(Identity(), Frustum(FrustumFor(aspect, projection)));
}

}  // namespace view
