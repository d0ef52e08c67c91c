// SPDX-License-Identifier: Zlib
#include "sdl/SdlTranslate.h"

#include "sdl/SdlScale.h"

namespace platform {

namespace {

// The virtual key of a key of the main block by its place on the keyboard,
// as the US layout labels it; 0 for other keys.
WORD VirtualKeyAtPosition(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<WORD>('A' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<WORD>('1' + (scancode - SDL_SCANCODE_1));
  switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    default: return 0;
  }
}

// With NumLock off the keypad's digits and its point are the keys printed
// under them, as Windows reports them; 0 for other keys.
WORD KeypadNavigationKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return VK_INSERT;
    case SDL_SCANCODE_KP_1: return VK_END;
    case SDL_SCANCODE_KP_2: return VK_DOWN;
    case SDL_SCANCODE_KP_3: return VK_NEXT;
    case SDL_SCANCODE_KP_4: return VK_LEFT;
    case SDL_SCANCODE_KP_5: return VK_CLEAR;
    case SDL_SCANCODE_KP_6: return VK_RIGHT;
    case SDL_SCANCODE_KP_7: return VK_HOME;
    case SDL_SCANCODE_KP_8: return VK_UP;
    case SDL_SCANCODE_KP_9: return VK_PRIOR;
    case SDL_SCANCODE_KP_PERIOD: return VK_DELETE;
    default: return 0;
  }
}

}  // namespace

bool HasLatinLetters(SDL_Keycode (*keyAt)(SDL_Scancode)) {
  int latin = 0;
  for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_Z; ++sc) {
    const SDL_Keycode key = keyAt(static_cast<SDL_Scancode>(sc));
    if (key >= SDLK_a && key <= SDLK_z) ++latin;
  }
  return latin * 2 >= SDL_SCANCODE_Z - SDL_SCANCODE_A + 1;
}

WORD VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers, bool latinLayout) {
  // A layout whose letters are not Latin (Cyrillic, Greek, Hebrew) puts
  // punctuation on some letter keys (Greek ; and Hebrew / where Q is): its
  // main block counts by position, as the original platform's layouts for
  // those scripts do, so that Q is where it is on every layout.
  if (!latinLayout)
    if (const WORD vk = VirtualKeyAtPosition(scancode)) return vk;
  if (!(modifiers & KMOD_NUM))
    if (const WORD vk = KeypadNavigationKey(scancode)) return vk;
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<WORD>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WORD>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WORD>(VK_F1 + (key - SDLK_F1));
  if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<WORD>(VK_F1 + 12 + (key - SDLK_F13));
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_CLEAR: return VK_CLEAR;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HELP: return VK_HELP;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_KP_0:
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9: return static_cast<WORD>(VK_NUMPAD0 + (scancode - SDL_SCANCODE_KP_1 + 1) % 10);
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS:
    case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: break;
  }
  // A key whose label is no Latin letter or digit (a national letter of a
  // Latin layout, say): use the key's position, as the original platform does.
  return VirtualKeyAtPosition(scancode);
}

unsigned ModifiersFromSdl(Uint16 modifiers) {
  unsigned m = 0;
  if (modifiers & KMOD_SHIFT) m |= kModShift;
  if (modifiers & KMOD_CTRL) m |= kModCtrl;
  if (modifiers & KMOD_ALT) m |= kModAlt;
  return m;
}

unsigned MouseButtonFromSdl(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kButtonLeft;
    case SDL_BUTTON_RIGHT: return kButtonRight;
    case SDL_BUTTON_MIDDLE: return kButtonMiddle;
    default: return 0;
  }
}

unsigned ButtonsFromSdlState(Uint32 state) {
  unsigned b = 0;
  if (state & SDL_BUTTON_LMASK) b |= kButtonLeft;
  if (state & SDL_BUTTON_RMASK) b |= kButtonRight;
  if (state & SDL_BUTTON_MMASK) b |= kButtonMiddle;
  return b;
}

namespace {

// A key's modifiers are the event's own, those at the time of the key; the
// buttons are those held then.
void Key(const SDL_KeyboardEvent& e, const TranslatorState& state, HWND window, InputSink& sink) {
  const WORD vk = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode, e.keysym.mod, state.latinLayout);
  if (!vk) return;
  sink.InputKey(window, vk, e.keysym.scancode, e.type == SDL_KEYDOWN, e.repeat != 0,
                Held{ModifiersFromSdl(e.keysym.mod), state.buttons});
}

void Window(const SDL_WindowEvent& e, const TranslatorState& state, HWND window,
            const SdlWindowLookup& windows, InputSink& sink) {
  const double scale = state.scale;
  switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
      sink.InputWindowVisibility(window, true);
      sink.InputWindowDamage(window);
      break;
    // Unmapped, by the program or a window manager. On Wayland SDL 2 reports
    // this only for its own SDL_HideWindow: xdg-shell tells no minimize, and
    // a surface not shown only stops getting frame callbacks, which the
    // backend watches itself (wayland/WaylandFrames.h).
    case SDL_WINDOWEVENT_HIDDEN: sink.InputWindowVisibility(window, false); break;
    case SDL_WINDOWEVENT_EXPOSED: sink.InputWindowDamage(window); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      sink.InputWindowSize(window, WindowState::Restored, ToLogical(e.data1, scale),
                           ToLogical(e.data2, scale));
      break;
    case SDL_WINDOWEVENT_MINIMIZED: sink.InputWindowSize(window, WindowState::Minimized, 0, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED: {
      // These two events carry no size: it is the window's now.
      const Size size = windows.ClientSizeOf(window);
      sink.InputWindowSize(window, WindowState::Maximized, size.width, size.height);
      break;
    }
    case SDL_WINDOWEVENT_RESTORED: {
      const Size size = windows.ClientSizeOf(window);
      sink.InputWindowSize(window, WindowState::Restored, size.width, size.height);
      sink.InputWindowDamage(window);
      break;
    }
    case SDL_WINDOWEVENT_MOVED:
      sink.InputWindowPos(window, ToLogical(e.data1, scale), ToLogical(e.data2, scale));
      break;
    case SDL_WINDOWEVENT_CLOSE: sink.InputWindowClose(window); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      sink.InputWindowFocus(window, e.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      if (state.redrawOnFocusChange) sink.InputWindowDamage(window);
      break;
    default: break;
  }
}

void Wheel(const SDL_MouseWheelEvent& e, Held held, HWND window, const SdlWindowLookup& windows,
           InputSink& sink) {
  float notches = e.preciseY;
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  int x = 0, y = 0;
  windows.PointerOnScreen(window, x, y);
  sink.InputScroll(window, notches, x, y, held);
}

}  // namespace

// Mouse events made from touches are left out: the touch itself is no
// pointer of ours.
void TranslateEvent(const SDL_Event& event, Uint16 modifiers, TranslatorState& state,
                    const SdlWindowLookup& windows, InputSink& sink) {
  switch (event.type) {
    case SDL_QUIT: sink.InputQuitRequest(); break;
    // Another layout, or another group of it chosen (SDL maps the keys anew).
    case SDL_KEYMAPCHANGED: state.latinLayout = HasLatinLetters(SDL_GetKeyFromScancode); break;
    case SDL_WINDOWEVENT:
      if (HWND w = windows.WindowOf(event.window.windowID)) Window(event.window, state, w, windows, sink);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (HWND w = windows.WindowOf(event.key.windowID)) Key(event.key, state, w, sink);
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      HWND w = windows.WindowOf(event.motion.windowID);
      if (!w) break;
      state.buttons = ButtonsFromSdlState(event.motion.state);
      sink.InputCursorPos(w, PointToLogical(event.motion.x, state.scale),
                          PointToLogical(event.motion.y, state.scale),
                          Held{ModifiersFromSdl(modifiers), state.buttons});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const unsigned button = MouseButtonFromSdl(event.button.button);
      HWND w = windows.WindowOf(event.button.windowID);
      if (!button || !w) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // SDL's button events carry no set held: it is kept here, as it is
      // after the change.
      if (down)
        state.buttons |= button;
      else
        state.buttons &= ~button;
      sink.InputMouseButton(
          w, static_cast<MouseButton>(button), down, PointToLogical(event.button.x, state.scale),
          PointToLogical(event.button.y, state.scale), Held{ModifiersFromSdl(modifiers), state.buttons});
      break;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (HWND w = windows.WindowOf(event.wheel.windowID))
        Wheel(event.wheel, Held{ModifiersFromSdl(modifiers), state.buttons}, w, windows, sink);
      break;
    default: break;
  }
}

}  // namespace platform
