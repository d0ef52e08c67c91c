// SPDX-License-Identifier: Zlib
// The view's matrices without GL: the model-view of a camera and the
// projection of a window's shape, worked out in floats step by step as GL
// and GLU make them (gluLookAt, glTranslatef, glRotatef, glFrustum, in
// matrix/FloatMatrices.h), so that they come out as GL holds them.
#pragma once

#include "view/Sferon.h"

namespace view {

// The frustum of a perspective: as wide at the near plane as the field of
// view makes it, whatever the shape, and as high as the aspect (height /
// width) makes it. The default perspective gives the view's own bounds as
// they are written, 0.1 to each side at 0.3, so that its matrix is the one
// it has always been to the last bit.
struct FrustumBounds {
  double left, right, bottom, top, nearPlane, farPlane;
};
FrustumBounds FrustumFor(float aspect, const TSferonProjection& projection = {});
// Whether GL can make a frustum of it (see TSferon::SetProjection).
bool IsUsable(const TSferonProjection& projection);

// The scene's model-view as Render makes it for `camera`: the look from
// (0, 0, R) at the origin, the pan, then the turns about y and x.
TSferonMatrix ModelViewMatrix(const TSferonCamera& camera);
// glFrustum of FrustumFor(aspect, projection).
TSferonMatrix ProjectionMatrix(float aspect, const TSferonProjection& projection = {});

}  // namespace view
