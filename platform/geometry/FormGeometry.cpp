// SPDX-License-Identifier: Zlib
#include "geometry/FormGeometry.h"

namespace platform {

Rect FormGeometry::SetLeft(int v) {
  positionGiven_ = true;
  frame_.left = v;
  return frame_;
}

Rect FormGeometry::SetTop(int v) {
  positionGiven_ = true;
  frame_.top = v;
  return frame_;
}

Rect FormGeometry::SetWidth(int v) {
  clientWidthGiven_ = false;
  frame_.width = v;
  return frame_;
}

Rect FormGeometry::SetHeight(int v) {
  clientHeightGiven_ = false;
  frame_.height = v;
  return frame_;
}

// Not from the client area now: a minimized window has none (0 by 0), and
// one asked for 0 got 1, so the frame would come out short of its borders.
Rect FormGeometry::SetClientWidth(int v) {
  clientWidthGiven_ = !BordersMeasured();
  frame_.width = v + borders_.width;
  return frame_;
}

Rect FormGeometry::SetClientHeight(int v) {
  clientHeightGiven_ = !BordersMeasured();
  frame_.height = v + borders_.height;
  return frame_;
}

void FormGeometry::HoldWithoutWindow(Size insets) {
  const auto inside = [](int outer, int border) {
    if (border == 0) return outer;
    return outer > border ? outer - border : 0;
  };
  client_ = {clientWidthGiven_ ? frame_.width : inside(frame_.width, insets.width),
             clientHeightGiven_ ? frame_.height : inside(frame_.height, insets.height)};
}

Rect FormGeometry::FrameForNewWindow(Size insets) const {
  Rect r = frame_;
  if (clientWidthGiven_) r.width += insets.width;
  if (clientHeightGiven_) r.height += insets.height;
  return r;
}

void FormGeometry::Created(const Rect& frame, Size client) {
  if (!positionGiven_) {
    frame_.left = frame.left;
    frame_.top = frame.top;
  }
  frame_.width = frame.width;
  frame_.height = frame.height;
  client_ = client;
}

void FormGeometry::Measured(const Rect& frame, Size client) {
  if (client.width <= 0 || client.height <= 0) return;  // minimized: nothing to measure by
  borders_ = {frame.width - client.width, frame.height - client.height};
  if (BordersMeasured()) clientWidthGiven_ = clientHeightGiven_ = false;  // the frame is the frame now
}

void FormGeometry::Sized(WindowState state, Size client, const Rect& frame) {
  client_ = client;
  state_ = state;
  if (state == WindowState::Minimized) return;
  frame_.width = frame.width;
  frame_.height = frame.height;
}

void FormGeometry::Moved(const Rect& frame, Size client) {
  if (state_ == WindowState::Minimized) return;
  Measured(frame, client);
  frame_ = frame;
}

void FormGeometry::Shown(const Rect& frame) {
  if (state_ == WindowState::Minimized) return;
  frame_.width = frame.width;
  frame_.height = frame.height;
}

}  // namespace platform
