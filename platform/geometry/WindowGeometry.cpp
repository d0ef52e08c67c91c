// SPDX-License-Identifier: Zlib
#include "geometry/WindowGeometry.h"

namespace platform {

WindowGeometry WindowGeometry::ForFrame(const Rect& frame, bool positioned) {
  WindowGeometry g;
  if (positioned) {
    g.form_.SetLeft(frame.left);
    g.form_.SetTop(frame.top);
  }
  g.form_.SetWidth(frame.width);
  g.form_.SetHeight(frame.height);
  g.StartNativeWindow();
  return g;
}

void WindowGeometry::StartNativeWindow() {
  native_ = NativeGeometry(form_.Frame(), form_.PositionGiven());
  native_.GiveClient(form_.ClientWidthGiven(), form_.ClientHeightGiven());
}

bool WindowGeometry::FrameAsked(const Rect& now) {
  const bool placedNow = native_.AskFrame(form_.Frame(), now);
  native_.GiveClient(form_.ClientWidthGiven(), form_.ClientHeightGiven());
  return placedNow;
}

void WindowGeometry::WindowGone() {
  form_.WindowGone();
  native_ = NativeGeometry();
}

}  // namespace platform
