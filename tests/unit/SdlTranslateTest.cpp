// SDL events to window messages, as tables.
#include "sdl/SdlTranslate.h"

#include <gtest/gtest.h>

#include "Backend.h"
#include "Messages.h"

namespace {

using platform::Translated;
using platform::TranslateEvent;
using platform::TranslatorState;

const HWND kWindow = reinterpret_cast<HWND>(7);
constexpr Uint32 kSdlWindow = 3;

platform::TranslateContext Context() {
  platform::TranslateContext ctx;
  ctx.windowOf = [](Uint32 id) { return id == kSdlWindow ? kWindow : nullptr; };
  ctx.clientOrigin = [](HWND, int& x, int& y) { x = 100, y = 50; };
  ctx.clientSize = [](HWND, int& w, int& h) { w = 640, h = 480; };
  ctx.cursor = [](int& x, int& y) { x = 10, y = 20; };
  return ctx;
}

std::vector<Translated> Translate(const SDL_Event& e, TranslatorState& state, Uint16 mods = 0) {
  std::vector<Translated> out;
  TranslateEvent(e, mods, state, Context(), out);
  return out;
}

TEST(SdlTranslateTest, KeysToVirtualKeys) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    WORD vk;
  } cases[] = {
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F2, SDL_SCANCODE_F2, 113},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_q, SDL_SCANCODE_Q, 'Q'},
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_0, SDL_SCANCODE_0, '0'},
      {SDLK_9, SDL_SCANCODE_9, '9'},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
      {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, VK_OEM_MINUS},
      // A French layout's A sits where Q is: the label counts.
      {SDLK_a, SDL_SCANCODE_Q, 'A'},
      // A key whose label is no Latin letter (Cyrillic) counts by position.
      {0x0439, SDL_SCANCODE_Q, 'Q'},
      // A Polish letter key of a national layout, by position.
      {0x0142, SDL_SCANCODE_SEMICOLON, VK_OEM_1},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromSdl(c.key, c.scancode), c.vk) << std::hex << c.key;
}

TEST(SdlTranslateTest, PositionsPackAsTwoSigned16BitHalves) {
  struct Case {
    int x, y;
    DWORD packed;
  } cases[] = {
      {0, 0, 0x00000000},    {869, 499, 0x01F30365}, {-1, -1, 0xFFFFFFFF},
      {-40, 12, 0x000CFFD8}, {3000, -2, 0xFFFE0BB8},
  };
  for (const Case& c : cases) {
    const LPARAM l = platform::PositionLParam(c.x, c.y);
    EXPECT_EQ(static_cast<DWORD>(l), c.packed) << c.x << "," << c.y;
    EXPECT_EQ(GET_X_LPARAM(l), c.x);
    EXPECT_EQ(GET_Y_LPARAM(l), c.y);
  }
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = kSdlWindow;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(Uint32 buttons, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = kSdlWindow;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

TEST(SdlTranslateTest, ButtonsAndMotionCarryTheKeyStateMask) {
  TranslatorState s;
  struct Step {
    SDL_Event event;
    Uint16 mods;
    UINT message;
    WPARAM mask;
  } steps[] = {
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), 0, WM_LBUTTONDOWN, MK_LBUTTON},
      {Motion(SDL_BUTTON_LMASK, -5, 30), 0, WM_MOUSEMOVE, MK_LBUTTON},
      {Motion(SDL_BUTTON_LMASK, 15, 30), KMOD_LSHIFT, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 30), KMOD_RCTRL, WM_RBUTTONDOWN,
       MK_LBUTTON | MK_RBUTTON | MK_CONTROL},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 30), 0, WM_LBUTTONUP, MK_RBUTTON},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 15, 30), 0, WM_RBUTTONUP, 0},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), 0, WM_MBUTTONDOWN, MK_MBUTTON},
      {Motion(SDL_BUTTON_MMASK, 2, 2), 0, WM_MOUSEMOVE, MK_MBUTTON},
  };
  for (const Step& step : steps) {
    const auto out = Translate(step.event, s, step.mods);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].window, kWindow);
    EXPECT_EQ(out[0].message, step.message);
    EXPECT_EQ(out[0].wParam, step.mask) << step.message;
  }
  const auto move = Translate(Motion(SDL_BUTTON_LMASK, -5, -7), s);
  EXPECT_EQ(GET_X_LPARAM(move[0].lParam), -5);
  EXPECT_EQ(GET_Y_LPARAM(move[0].lParam), -7);
  EXPECT_EQ(move[0].keyState, unsigned(platform::kLeftDown));
}

SDL_Event Wheel(float y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = kSdlWindow;
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

TEST(SdlTranslateTest, WheelSendsWholeNotchesOnly) {
  struct Case {
    std::vector<float> scrolls;
    bool flipped;
    std::vector<int> deltas;
  } cases[] = {
      {{1}, false, {120}},
      {{-1}, false, {-120}},
      {{1}, true, {-120}},                 // natural scrolling reverses the direction
      {{0.4f, 0.4f, 0.4f}, false, {120}},  // a touchpad's fractions add up
      {{0.5f, -0.5f}, false, {}},          // and cancel; no zero-delta message
      {{3}, false, {360}},
      {{0}, false, {}},
      {{600}, false, {273 * 120, 273 * 120, 54 * 120}},  // split to fit 16 bits
  };
  for (const Case& c : cases) {
    TranslatorState s;
    std::vector<int> deltas;
    for (float y : c.scrolls)
      for (const Translated& t : Translate(Wheel(y, c.flipped), s)) {
        ASSERT_EQ(t.message, WM_MOUSEWHEEL);
        deltas.push_back(GET_WHEEL_DELTA_WPARAM(t.wParam));
        EXPECT_EQ(GET_X_LPARAM(t.lParam), 110) << "screen position";
        EXPECT_EQ(GET_Y_LPARAM(t.lParam), 70);
      }
    EXPECT_EQ(deltas, c.deltas);
  }
}

SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode sc, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = kSdlWindow;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlTranslateTest, KeyMessagesAndTheirModifiers) {
  struct Case {
    SDL_Event event;
    UINT message;
    WPARAM vk;
    unsigned keyState;
    bool repeatBit;
  } cases[] = {
      {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), WM_KEYDOWN, VK_LEFT, 0, false},
      {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 1), WM_KEYDOWN, VK_LEFT, 0, true},  // held key
      {Key(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), WM_KEYUP, VK_LEFT, 0, true},
      {Key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, KMOD_LSHIFT), WM_KEYDOWN, 'Q', platform::kShiftDown, false},
      {Key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL | KMOD_RSHIFT), WM_KEYDOWN, VK_UP,
       platform::kCtrlDown | platform::kShiftDown, false},
      {Key(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT), WM_SYSKEYDOWN, VK_F1, platform::kAltDown,
       false},
  };
  for (const Case& c : cases) {
    TranslatorState s;
    const auto out = Translate(c.event, s);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, c.message);
    EXPECT_EQ(out[0].wParam, c.vk);
    EXPECT_EQ(out[0].keyState, c.keyState);
    EXPECT_EQ((static_cast<DWORD>(out[0].lParam) >> 30) & 1, c.repeatBit ? 1u : 0u);
  }
  TranslatorState s;
  Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), s);
  EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), s)[0].keyState,
            unsigned(platform::kRightDown))
      << "a mouse button held at the moment of the key";
}

SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0, Uint32 window = kSdlWindow) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

TEST(SdlTranslateTest, WindowEventsToMessages) {
  struct Case {
    SDL_Event event;
    Translated::Kind kind;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300), Translated::Kind::Message, WM_SIZE, SIZE_RESTORED,
       MAKELPARAM(400, 300)},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Translated::Kind::Message, WM_SIZE, SIZE_MINIMIZED, 0},
      {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), Translated::Kind::Message, WM_SIZE, SIZE_MAXIMIZED,
       MAKELPARAM(640, 480)},
      {WindowEvent(SDL_WINDOWEVENT_EXPOSED), Translated::Kind::Invalidate, WM_PAINT, 0, 0},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), Translated::Kind::Message, WM_CLOSE, 0, 0},
      {WindowEvent(SDL_WINDOWEVENT_MOVED, 193, 169), Translated::Kind::Message, WM_MOVE, 0,
       MAKELPARAM(193, 169)},
  };
  for (const Case& c : cases) {
    TranslatorState s;
    const auto out = Translate(c.event, s);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].window, kWindow);
    EXPECT_EQ(out[0].message, c.message);
    EXPECT_EQ(out[0].wParam, c.wParam);
    EXPECT_EQ(out[0].lParam, c.lParam);
  }
  TranslatorState s;
  EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE, 0, 0, 99), s).empty()) << "not one of ours";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const auto out = Translate(quit, s);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Translated::Kind::Quit);
}

}  // namespace
