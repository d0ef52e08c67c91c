// SPDX-License-Identifier: Zlib
#include "geometry/Placement.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// How much of the frame's top edge lies over `area` (0 or less: none).
int OverlapOfTopEdge(const Rect& frame, const Rect& area) {
  return std::min(frame.left + frame.width, area.left + area.width) - std::max(frame.left, area.left);
}

// How far the frame's corner is from `area` (0 when on it).
long long DistanceSquared(const Rect& frame, const Rect& area) {
  const long long dx = std::max({area.left - frame.left, 0, frame.left - (area.left + area.width - 1)});
  const long long dy = std::max({area.top - frame.top, 0, frame.top - (area.top + area.height - 1)});
  return dx * dx + dy * dy;
}

bool TopEdgeOn(const Rect& frame, const Rect& area) {
  return frame.top >= area.top && frame.top < area.top + area.height && OverlapOfTopEdge(frame, area) > 0;
}

}  // namespace

Rect PlaceFrame(const Rect& frame, const Monitors& monitors) {
  Rect placed{frame.left + monitors.originX, frame.top + monitors.originY, frame.width, frame.height};
  const Rect* nearest = nullptr;
  long long nearestDistance = LLONG_MAX;
  for (const Rect& area : monitors.workAreas) {
    if (TopEdgeOn(placed, area)) return placed;
    const long long d = DistanceSquared(placed, area);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = &area;
    }
  }
  if (!nearest) return placed;
  // Onto it, and all of it there where it fits.
  placed.top =
      std::clamp(placed.top, nearest->top, nearest->top + std::max(0, nearest->height - placed.height));
  if (OverlapOfTopEdge(placed, *nearest) <= 0)
    placed.left =
        std::clamp(placed.left, nearest->left, nearest->left + std::max(0, nearest->width - placed.width));
  return placed;
}

Rect FrameOfForm(const Rect& placed, const Monitors& monitors) {
  return {placed.left - monitors.originX, placed.top - monitors.originY, placed.width, placed.height};
}

Point CentreBox(Size size, const std::optional<Rect>& ownerFrame, const Rect& workArea) {
  const Rect& around = ownerFrame ? *ownerFrame : workArea;
  Point p{around.left + around.width / 2 - size.width / 2, around.top + around.height / 2 - size.height / 2};
  if (workArea.width > 0 && workArea.height > 0) {
    p.x = std::max(workArea.left, std::min(p.x, workArea.left + workArea.width - size.width));
    p.y = std::max(workArea.top, std::min(p.y, workArea.top + workArea.height - size.height));
  }
  return p;
}

std::optional<Point> MoveAgainFor(Point asked, Point landed, const FrameExtents& edges) {
  if (landed == asked || !(landed == Point{asked.x - edges.left, asked.y - edges.top})) return std::nullopt;
  return Point{asked.x + edges.left, asked.y + edges.top};
}

}  // namespace platform
