// SPDX-License-Identifier: Zlib
// Where frames go on the desktop. As on Windows, whose primary monitor has
// the desktop's origin, a form's Left and Top are measured from the primary
// monitor's corner; a frame whose top edge would be on no monitor (a place
// beside or above the monitors, or in the gap that monitors of different
// heights leave) is moved so that its title bar can be reached; and a
// message box's frame is centred on its owner's frame, inside the work
// area.
#pragma once

#include <optional>
#include <vector>

#include "geometry/Shapes.h"

namespace platform {

struct Monitors {
  // The primary monitor's corner in the window system's coordinates.
  int originX = 0, originY = 0;
  // Each monitor's area less panels and docks, in those coordinates.
  std::vector<Rect> workAreas;
};

// `frame`, measured from the primary monitor's corner, in the window
// system's coordinates, its top edge moved onto the work area it is closest
// to if it lies on none: a title bar stays where it can be grabbed.
Rect PlaceFrame(const Rect& frame, const Monitors& monitors);

// The other way: a frame in the window system's coordinates as a form's.
Rect FrameOfForm(const Rect& placed, const Monitors& monitors);

// The top left corner of a box's frame of `size`: over the middle of its
// owner's frame (none: the owner is not on the screen), else the middle of
// the work area; inside the work area either way, buttons and all, as far as
// it fits (an empty work area keeps nothing in).
struct Point {
  int x = 0, y = 0;
  friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};
Point CentreBox(Size size, const std::optional<Rect>& ownerFrame, const Rect& workArea);

// A frame with `edges` asked to go to `asked` that went to `landed`: where
// to ask for it once more, as far off the other way, when the manager put
// the client, not the frame, where the request said (twm), which is off by
// the frame's edges each time. None where it is, and none where it is
// anywhere else: that is not our request's answer (kwin_x11 places a frame
// of its own right after the map, before it takes a move asked then).
std::optional<Point> MoveAgainFor(Point asked, Point landed, const FrameExtents& edges);

}  // namespace platform
