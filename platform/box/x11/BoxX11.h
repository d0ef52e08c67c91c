// SPDX-License-Identifier: Zlib
// What X11 needs beyond SDL for a message box's window: the window type
// that tells a window manager it is a dialog, and the keyboard focus given
// back when it closes (with no window manager nobody else would). Every call
// takes the windows' X handles, looked up once (the box's as its window is
// made, its owner's as the backend attached it), and does nothing for empty
// ones (other drivers).
#pragma once

#include <SDL.h>

#include <vector>

#include "x11/X11Window.h"

struct _XImage;  // Xlib's XImage
struct _XGC;     // what Xlib's GC points to

namespace platform {

// Before the window is first shown: the window type, and the title, which
// SDL is not given on X11 (it leaves out what the C library's locale cannot
// hold).
void MarkAsDialog(const X11Handles& box, const char* titleUtf8);

// A window's outer frame in root coordinates: the window manager's frame
// around it (as it says, or as measured: MeasureX11Frame), or the window
// itself without one.
// False on other drivers.
bool X11OuterFrame(const X11Handles& window, SDL_Rect& frame);
// Whether a window manager has put a frame around the box (reparented it).
bool X11Framed(const X11Handles& box);
// Moves the box's frame's top left corner there. X places a window that is
// not yet mapped, and a window manager a mapped window it frames, with the
// corner of the frame where the request puts the window's (ICCCM's default
// north-west gravity). A manager that puts the client's corner there
// instead is seen to (within `timeoutMs`) and asked once more, by the frame's
// `edges`.
void MoveX11Frame(const X11Handles& box, int x, int y, const FrameExtents& edges, int timeoutMs);

// What the owner showed when the box opened, put back wherever the server
// tells the owner to draw itself again while the box is open: the program
// draws nothing then (its timers wait, and none of its code runs in the
// middle of the handler that opened the box). Read from the screen, so it
// holds what GL drew whatever became of the back buffer since, but parts of
// the owner that were covered or off the screen then are not known. Only on
// X11: a Wayland compositor keeps the owner's last picture itself.
class OwnerPicture {
 public:
  OwnerPicture() = default;
  ~OwnerPicture();
  OwnerPicture(const OwnerPicture&) = delete;
  OwnerPicture& operator=(const OwnerPicture&) = delete;

  // Before the box is shown.
  void Take(const X11Handles& owner);
  void ShowAgain();

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XImage* image_ = nullptr;
  int x_ = 0, y_ = 0;  // where in the window it was read
  _XGC* gc_ = nullptr;
};

// Where the keyboard focus was before the box took it.
struct FocusBefore {
  bool known = false;
  bool pointerRoot = false;  // keys went to the window under the pointer
  unsigned long window = 0;  // or to this window
};
FocusBefore FocusBeforeBox(const X11Handles& box);

// Gives the box the keyboard focus once it is viewable: a window manager
// may map its frame a moment after the box itself, and until then X refuses
// the focus. Waits up to `timeoutMs` for that. Elsewhere SDL is asked.
void TakeFocus(SDL_Window* box, const X11Handles& boxX11, int timeoutMs);

// Which of `keys` are held down now. On X11 the server's word: SDL forgets
// the keys held when the window with the focus goes, and takes the server's
// repeats of such a key for new presses. Elsewhere SDL's keyboard state.
std::vector<SDL_Keycode> KeysHeld(const X11Handles& box, const std::vector<SDL_Keycode>& keys);

// Until the display has something to read or `ms` pass (on other drivers:
// a short sleep).
void WaitForDisplay(const X11Handles& box, int ms);

// Before the box goes, unless another program has taken the keyboard
// meanwhile: back to the owner if it had it (and is on the screen), or back
// to following the pointer. True when the owner is to be activated through
// the window manager too once the box has gone (ActivateOwner): a manager
// may put the focus on a window of its own when the box goes (spectrwm),
// which only it can undo. SDL's own message box ends with that request too.
bool GiveFocusBack(const X11Handles& box, SDL_Window* owner, const X11Handles& ownerX11,
                   const FocusBefore& before);
// Asks the window manager to activate the owner (_NET_ACTIVE_WINDOW), and
// again for up to 300 ms while the focus is nobody's (a manager may move it
// off the gone box after it took the request).
void ActivateOwner(const X11Handles& owner);

}  // namespace platform
