// SDL events to window messages: pure functions of the event and a little
// state (held buttons, the wheel's unfinished notch), so they can be checked
// without a display.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "Win32.h"

namespace platform {

struct TranslatorState {
  unsigned buttons = 0;      // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON held
  float wheelRemainder = 0;  // fraction of a notch not yet sent
};

struct Translated {
  enum class Kind { Message, Invalidate, Quit } kind = Kind::Message;
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  unsigned keyState = 0;  // KeyStateBits
};

struct TranslateContext {
  std::function<HWND(Uint32 sdlWindowId)> windowOf;
  // Client origin of a window on the screen (for the wheel's screen position).
  std::function<void(HWND, int& x, int& y)> clientOrigin;
  // The pointer's position in the focused window's client area.
  std::function<void(int& x, int& y)> cursor;
  // Client size of a window right now (for restore and maximize).
  std::function<void(HWND, int& w, int& h)> clientSize;
};

// Virtual-key code for a key: letters by their label in the current layout
// (the scan code's position when the layout's key is no Latin letter), digits,
// and the named keys; 0 for keys that have none.
WORD VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);
// KeyStateBits from SDL modifiers and the MK_ buttons held.
unsigned KeyStateFrom(Uint16 modifiers, unsigned buttons);
// The MK_ mask of a mouse message: buttons plus Shift and Ctrl.
WPARAM MouseKeyMask(Uint16 modifiers, unsigned buttons);
// MK_ button of an SDL mouse button; 0 for buttons without one.
unsigned MouseButtonMask(Uint8 sdlButton);

// Appends the messages an event makes. `modifiers` is the keyboard's
// modifier state when the event was read.
void TranslateEvent(const SDL_Event& event, Uint16 modifiers, TranslatorState& state,
                    const TranslateContext& context, std::vector<Translated>& out);

}  // namespace platform
