// SPDX-License-Identifier: Zlib
// The shapes window geometry is made of: rectangles and sizes, the edges a
// frame adds around a client area, and a window's state. Portable: every
// window system has them, each in its own units.
#pragma once

namespace platform {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  }
  friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

struct Size {
  int width = 0, height = 0;
  friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
  friend bool operator!=(Size a, Size b) { return !(a == b); }
};

// The edges a frame adds around the client area: a window manager's title
// bar and borders, decorations the program draws itself, or a plain X
// border.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Across() const { return left + right; }
  int Down() const { return top + bottom; }
  bool Empty() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  bool operator==(const FrameExtents& o) const {
    return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
  }
  bool operator!=(const FrameExtents& o) const { return !(*this == o); }
};

enum class WindowState { Restored, Minimized, Maximized };

}  // namespace platform
