// SPDX-License-Identifier: Zlib
// The geometry of one native window where a window manager puts a frame
// around it, in the window system's pixels: what the form asked for, the
// frame's edges as the window system reported them, and what follows, the
// client area to ask for and when the frame is to be fitted.
//
// A window is made before anyone knows the frame the manager will put
// around it: its client area stands in the frame asked until the edges are
// known. Then the frame is fitted once: the client area shrinks so that the
// frame has the size asked for, or, for the sizes the form gave as its
// client's, the frame grows around them. Edges that change after the fit (a
// theme read late, a manager that draws a maximized window without borders)
// keep the frame at its size while the window has the size the form gave
// it; once the user or the manager has sized it otherwise, it is theirs.
// Edges that cannot be true (negative, or a frame smaller than its client:
// kwin_x11's frame window is 1x1 at first) are never fitted to: the real
// ones come later.
//
// Pure: the window system's half reads and writes, this decides.
#pragma once

#include <optional>

#include "geometry/Placement.h"
#include "geometry/Shapes.h"

namespace platform {

// The edges between a frame and the client area inside it, both in the same
// coordinates; none when the client does not lie inside the frame, as no
// true frame is.
std::optional<FrameExtents> EdgesAround(const Rect& frame, const Rect& client);

// Edges a window system said can be a frame's: none negative.
bool EdgesCanBeTrue(const FrameExtents& edges);

// The client area inside `frame`, given the frame's edges (none: the frame
// is the client area). Never narrower or lower than 1.
Rect ClientRectFor(const FrameExtents& edges, const Rect& frame);

class NativeGeometry {
 public:
  NativeGeometry() = default;
  // A window for the frame the form asks for, in its logical units; without
  // `positioned` the form gave no place, and the manager chooses one.
  NativeGeometry(const Rect& frame, bool positioned) : frame_(frame), positioned_(positioned) {}

  // ---- The form's requests.
  // The frame asked, grown around the client sizes given once fitted.
  const Rect& Frame() const { return frame_; }
  bool Positioned() const { return positioned_; }
  // A new frame. `now` is where the frame is now, as the form sees it: a
  // window the manager was to place keeps that place until the form names
  // another. True when it names one now, for the first time: the manager is
  // to be told to keep it there.
  bool AskFrame(const Rect& frame, const Rect& now);
  // Which of the frame's sizes are the client area's (given before the
  // edges were known); ignored once the frame was fitted, when the form
  // sizes the frame itself. Kept until the fit, or the next call.
  void GiveClient(bool width, bool height);
  bool ClientWidthGiven() const { return clientWidthGiven_; }
  bool ClientHeightGiven() const { return clientHeightGiven_; }

  // ---- What to ask the window system for, in its pixels.
  // The client area that gives the frame asked, placed on the monitors, by
  // `edges` (those known now; none before the manager framed the window).
  Rect ClientAsked(const FrameExtents& edges, const Monitors& monitors, double scale) const;

  // ---- The window system's reports, in its pixels.
  // The frame has been fitted to the edges known.
  bool Fitted() const { return fitted_; }
  // The edges as last reported; none before.
  const FrameExtents& Edges() const { return edges_; }
  // The program draws its own frame (decorations on Wayland), known at
  // once: fitted now, to the client size returned, which the caller sets.
  Size DrawnFrame(const FrameExtents& drawn, double scale);
  // The manager answered, before the window is mapped, which frame it will
  // put around it: the frame grows around the client sizes given, and the
  // client size returned gives the frame asked. Once the window has it, the
  // caller says so (FittedAt); until then the frame is not fitted. None for
  // an answer that cannot be true.
  std::optional<Size> EdgesAnswered(const FrameExtents& edges, double scale);
  void FittedAt(Size client);
  // Edges learnt once the window is shown (read from the manager, or
  // measured; none before the fit: nobody framed it yet) while its client area has `client` and it was
  // (`sizedByOthers`) maximized, minimized or full screen, or not: the client size to set, or none when
  // nothing is to change. The caller sets it and reports the size the window then has (ClientSet).
  std::optional<Size> EdgesLearnt(const FrameExtents& edges, Size client, bool sizedByOthers, double scale);
  // The program gave the client area this size: it is the form's.
  void ClientSet(Size client) { formClient_ = client; }

  // ---- The form's figures, in its logical units.
  // The frame of a client area at `client` on the screen with `edges`
  // around it, measured as the form's Left, Top, Width and Height are.
  static Rect FormFrame(const Rect& client, const FrameExtents& edges, const Monitors& monitors,
                        double scale);

 private:
  // The frame grows by `edges` (logical) around the client sizes given,
  // which are no longer given.
  void FrameAroundClient(const FrameExtents& edges);
  Size FitTo(const FrameExtents& edges, double scale);

  Rect frame_;
  bool positioned_ = true;
  bool clientWidthGiven_ = false;
  bool clientHeightGiven_ = false;
  bool fitted_ = false;
  FrameExtents edges_;
  // The client size that gives the form's frame; empty once the window has
  // had another size or state.
  Size formClient_;
};

}  // namespace platform
