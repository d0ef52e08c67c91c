// SPDX-License-Identifier: Zlib
// SDL events to the typed calls of InputSink: pure functions of the event,
// a little state (the buttons held) and what the backend knows of its
// windows, so they can be checked without a display. Nothing here packs a
// window message; MessageGlue does that for every backend.
#pragma once

#include <SDL.h>

#include "core/Backend.h"

namespace platform {

// What the translation asks of the backend's windows.
class SdlWindowLookup {
 public:
  // Our window for SDL's window id; null for a window that is not ours.
  virtual HWND WindowOf(Uint32 sdlWindowId) const = 0;
  // The client size now: maximize and restore events carry none.
  virtual Size ClientSizeOf(HWND window) const = 0;
  // The pointer's screen position: the wheel reports one.
  virtual void PointerOnScreen(HWND window, int& x, int& y) const = 0;

 protected:
  ~SdlWindowLookup() = default;
};

struct TranslatorState {
  unsigned buttons = 0;  // the MouseButton set held
  // Device pixels per logical unit in SDL's positions and sizes (on X11 at
  // a high density); the sink gets logical units.
  double scale = 1;
  // Whether the keyboard's layout has Latin letters (HasLatinLetters), as
  // it was when SDL last mapped the keys.
  bool latinLayout = true;
  // A change of focus damages the window too. On Wayland the compositor
  // tells a change of focus in a configure, and libdecor draws its title
  // bar anew for it (and weston drops the old one), which shows only with
  // the window's next frame: a view that does not animate draws one.
  bool redrawOnFocusChange = false;
};

// Virtual-key code for a key: letters by their label in the current layout
// (the scan code's position when the layout's key is no Latin letter, and
// every key of the main block by its position on a layout without Latin
// letters), digits, the keypad by the NumLock state in `modifiers` (its
// arrows and the rest with NumLock off), and the named keys; 0 for keys
// that have none.
WORD VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers, bool latinLayout);
// Whether most letter keys of a layout, as `keyAt` maps them
// (SDL_GetKeyFromScancode), are Latin letters.
bool HasLatinLetters(SDL_Keycode (*keyAt)(SDL_Scancode));
// The Modifier set of SDL's modifiers.
unsigned ModifiersFromSdl(Uint16 modifiers);
// The MouseButton of an SDL mouse button; 0 for buttons without one.
unsigned MouseButtonFromSdl(Uint8 sdlButton);
// The MouseButton set of SDL's button mask (SDL_GetMouseState, motion).
unsigned ButtonsFromSdlState(Uint32 state);

// Reports what an event means to `sink`. `modifiers` is the keyboard's
// modifier state when the event was read (mouse events carry none).
void TranslateEvent(const SDL_Event& event, Uint16 modifiers, TranslatorState& state,
                    const SdlWindowLookup& windows, InputSink& sink);

}  // namespace platform
