#include "SdlTranslate.h"

#include <cmath>

#include "Backend.h"
#include "Messages.h"

namespace platform {

WORD VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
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
  // A layout whose key is no Latin letter or digit (Cyrillic, Greek, or a
  // national letter): use the key's position, as the original platform does.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<WORD>('A' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<WORD>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  switch (scancode) {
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

unsigned KeyStateFrom(Uint16 modifiers, unsigned buttons) {
  unsigned s = 0;
  if (modifiers & KMOD_SHIFT) s |= kShiftDown;
  if (modifiers & KMOD_CTRL) s |= kCtrlDown;
  if (modifiers & KMOD_ALT) s |= kAltDown;
  if (buttons & MK_LBUTTON) s |= kLeftDown;
  if (buttons & MK_RBUTTON) s |= kRightDown;
  if (buttons & MK_MBUTTON) s |= kMiddleDown;
  return s;
}

WPARAM MouseKeyMask(Uint16 modifiers, unsigned buttons) {
  WPARAM mask = buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
  if (modifiers & KMOD_SHIFT) mask |= MK_SHIFT;
  if (modifiers & KMOD_CTRL) mask |= MK_CONTROL;
  return mask;
}

unsigned MouseButtonMask(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MK_LBUTTON;
    case SDL_BUTTON_RIGHT: return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return MK_MBUTTON;
    default: return 0;
  }
}

namespace {

unsigned ButtonsFromSdlState(Uint32 state) {
  unsigned b = 0;
  if (state & SDL_BUTTON_LMASK) b |= MK_LBUTTON;
  if (state & SDL_BUTTON_RMASK) b |= MK_RBUTTON;
  if (state & SDL_BUTTON_MMASK) b |= MK_MBUTTON;
  return b;
}

UINT ButtonMessage(unsigned button, bool down) {
  switch (button) {
    case MK_LBUTTON: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MK_RBUTTON: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
}

void Key(const SDL_KeyboardEvent& e, Uint16 modifiers, const TranslatorState& state, HWND window,
         std::vector<Translated>& out) {
  const WORD vk = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
  if (!vk) return;
  const bool down = e.type == SDL_KEYDOWN;
  // The event's own modifiers are those at the time of the key.
  (void)modifiers;
  const Uint16 mods = e.keysym.mod;
  const bool alt = (mods & KMOD_ALT) != 0;
  DWORD l = 1u | ((static_cast<DWORD>(e.keysym.scancode) & 0xFF) << 16);
  if (alt) l |= 1u << 29;
  if (!down || e.repeat) l |= 1u << 30;
  if (!down) l |= 1u << 31;
  const UINT message =
      alt || vk == VK_MENU ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  out.push_back({Translated::Kind::Message, window, message, vk, static_cast<LPARAM>(l),
                 KeyStateFrom(mods, state.buttons)});
}

void Window(const SDL_WindowEvent& e, HWND window, const TranslateContext& ctx,
            std::vector<Translated>& out) {
  auto message = [&](UINT msg, WPARAM w, LPARAM l) {
    out.push_back({Translated::Kind::Message, window, msg, w, l, 0});
  };
  auto sizeNow = [&](WPARAM kind) {
    int w = 0, h = 0;
    if (ctx.clientSize) ctx.clientSize(window, w, h);
    message(WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(w), static_cast<WORD>(h)));
  };
  switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back({Translated::Kind::Invalidate, window, WM_PAINT, 0, 0, 0});
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      message(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(e.data1), static_cast<WORD>(e.data2)));
      break;
    case SDL_WINDOWEVENT_MINIMIZED: message(WM_SIZE, SIZE_MINIMIZED, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED: sizeNow(SIZE_MAXIMIZED); break;
    case SDL_WINDOWEVENT_RESTORED:
      sizeNow(SIZE_RESTORED);
      out.push_back({Translated::Kind::Invalidate, window, WM_PAINT, 0, 0, 0});
      break;
    case SDL_WINDOWEVENT_MOVED: message(WM_MOVE, 0, PositionLParam(e.data1, e.data2)); break;
    case SDL_WINDOWEVENT_CLOSE: message(WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: message(WM_SETFOCUS, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: message(WM_KILLFOCUS, 0, 0); break;
    default: break;
  }
}

void Wheel(const SDL_MouseWheelEvent& e, Uint16 modifiers, TranslatorState& state, HWND window,
           const TranslateContext& ctx, std::vector<Translated>& out) {
  float notches = e.preciseY;
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (!std::isfinite(notches)) return;
  state.wheelRemainder += notches;
  const float whole = std::trunc(state.wheelRemainder);
  state.wheelRemainder -= whole;
  if (whole == 0) return;
  int originX = 0, originY = 0;
  if (ctx.clientOrigin) ctx.clientOrigin(window, originX, originY);
  int mouseX = 0, mouseY = 0;
  if (ctx.cursor) ctx.cursor(mouseX, mouseY);
  const LPARAM where = PositionLParam(originX + mouseX, originY + mouseY);
  const WORD mask = static_cast<WORD>(MouseKeyMask(modifiers, state.buttons));
  // One message holds at most 273 notches; a bigger turn takes several.
  long remaining = static_cast<long>(whole);
  while (remaining != 0) {
    const long part = remaining > 273 ? 273 : remaining < -273 ? -273 : remaining;
    remaining -= part;
    const WORD delta = static_cast<WORD>(static_cast<std::int16_t>(part * WHEEL_DELTA));
    out.push_back({Translated::Kind::Message, window, WM_MOUSEWHEEL, MAKEWPARAM(mask, delta), where,
                   KeyStateFrom(modifiers, state.buttons)});
    if (out.size() > 4096) break;  // a runaway device; the rest is noise
  }
}

}  // namespace

void TranslateEvent(const SDL_Event& event, Uint16 modifiers, TranslatorState& state,
                    const TranslateContext& ctx, std::vector<Translated>& out) {
  auto windowOf = [&](Uint32 id) { return ctx.windowOf ? ctx.windowOf(id) : nullptr; };
  switch (event.type) {
    case SDL_QUIT: out.push_back({Translated::Kind::Quit, nullptr, 0, 0, 0, 0}); break;
    case SDL_WINDOWEVENT:
      if (HWND w = windowOf(event.window.windowID)) Window(event.window, w, ctx, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (HWND w = windowOf(event.key.windowID)) Key(event.key, modifiers, state, w, out);
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      HWND w = windowOf(event.motion.windowID);
      if (!w) break;
      state.buttons = ButtonsFromSdlState(event.motion.state);
      out.push_back({Translated::Kind::Message, w, WM_MOUSEMOVE, MouseKeyMask(modifiers, state.buttons),
                     PositionLParam(event.motion.x, event.motion.y), KeyStateFrom(modifiers, state.buttons)});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const unsigned button = MouseButtonMask(event.button.button);
      HWND w = windowOf(event.button.windowID);
      if (!button || !w) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // The mask of a button message is the state after the change.
      if (down)
        state.buttons |= button;
      else
        state.buttons &= ~button;
      out.push_back({Translated::Kind::Message, w, ButtonMessage(button, down),
                     MouseKeyMask(modifiers, state.buttons), PositionLParam(event.button.x, event.button.y),
                     KeyStateFrom(modifiers, state.buttons)});
      break;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (HWND w = windowOf(event.wheel.windowID)) Wheel(event.wheel, modifiers, state, w, ctx, out);
      break;
    default: break;
  }
}

}  // namespace platform
