// SPDX-License-Identifier: Zlib
#include "geometry/NativeGeometry.h"

#include <algorithm>

#include "geometry/Scale.h"

namespace platform {

std::optional<FrameExtents> EdgesAround(const Rect& frame, const Rect& client) {
  const FrameExtents e{client.left - frame.left, frame.left + frame.width - client.left - client.width,
                       client.top - frame.top, frame.top + frame.height - client.top - client.height};
  if (!EdgesCanBeTrue(e)) return std::nullopt;
  return e;
}

bool EdgesCanBeTrue(const FrameExtents& e) {
  return e.left >= 0 && e.right >= 0 && e.top >= 0 && e.bottom >= 0;
}

Rect ClientRectFor(const FrameExtents& b, const Rect& frame) {
  return {frame.left + b.left, frame.top + b.top, std::max(1, frame.width - b.Across()),
          std::max(1, frame.height - b.Down())};
}

bool NativeGeometry::AskFrame(const Rect& frame, const Rect& now) {
  const bool placedNow = !positioned_ && (frame.left != now.left || frame.top != now.top);
  if (placedNow) positioned_ = true;
  frame_ = frame;
  return placedNow;
}

void NativeGeometry::GiveClient(bool width, bool height) {
  if (fitted_) return;
  clientWidthGiven_ = width;
  clientHeightGiven_ = height;
}

Rect NativeGeometry::ClientAsked(const FrameExtents& edges, const Monitors& monitors, double scale) const {
  return ClientRectFor(edges, PlaceFrame(ToDevice(frame_, scale), monitors));
}

void NativeGeometry::FrameAroundClient(const FrameExtents& edges) {
  if (clientWidthGiven_) frame_.width += edges.Across();
  if (clientHeightGiven_) frame_.height += edges.Down();
  clientWidthGiven_ = clientHeightGiven_ = false;
}

// The edges are the window system's, in device pixels; the frame is the
// form's, in logical units.
Size NativeGeometry::FitTo(const FrameExtents& edges, double scale) {
  edges_ = edges;
  FrameAroundClient(ToLogical(edges, scale));
  const Rect client = ClientRectFor(edges, ToDevice(frame_, scale));
  return {client.width, client.height};
}

Size NativeGeometry::DrawnFrame(const FrameExtents& drawn, double scale) {
  fitted_ = true;
  return FitTo(drawn, scale);
}

std::optional<Size> NativeGeometry::EdgesAnswered(const FrameExtents& edges, double scale) {
  if (!EdgesCanBeTrue(edges)) return std::nullopt;
  return FitTo(edges, scale);
}

void NativeGeometry::FittedAt(Size client) {
  fitted_ = true;
  formClient_ = client;
}

std::optional<Size> NativeGeometry::EdgesLearnt(const FrameExtents& edges, Size client, bool sizedByOthers,
                                                double scale) {
  if (!EdgesCanBeTrue(edges)) return std::nullopt;
  if (!fitted_) {
    if (edges.Empty()) return std::nullopt;  // nobody framed it (yet)
    fitted_ = true;
    return FitTo(edges, scale);
  }
  if (edges == edges_) return std::nullopt;
  // While the window has the size the form gave it, the outer frame keeps
  // that size and the client area takes the difference, as on Windows when
  // the frame's metrics change.
  const FrameExtents before = edges_;
  edges_ = edges;
  if (sizedByOthers || client != formClient_) {
    formClient_ = {};
    return std::nullopt;
  }
  const Size kept{client.width + before.Across() - edges.Across(),
                  client.height + before.Down() - edges.Down()};
  if (kept.width <= 0 || kept.height <= 0) return std::nullopt;
  return kept;
}

Rect NativeGeometry::FormFrame(const Rect& client, const FrameExtents& edges, const Monitors& monitors,
                               double scale) {
  const Rect onScreen = FrameOfForm({client.left - edges.left, client.top - edges.top,
                                     client.width + edges.Across(), client.height + edges.Down()},
                                    monitors);
  return ToLogical(onScreen, scale);
}

}  // namespace platform
