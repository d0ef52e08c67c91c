// SPDX-License-Identifier: Zlib
// SDL events to the sink's typed calls, as tables. What those calls become
// as window messages is MessageGlueTest's.
#include "sdl/SdlTranslate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Backend.h"

namespace {

using platform::Held;
using platform::TranslatorState;

const HWND kWindow = reinterpret_cast<HWND>(7);
constexpr Uint32 kSdlWindow = 3;

// One window of ours; the client size and the pointer are made up.
class OneWindow final : public platform::SdlWindowLookup {
 public:
  HWND WindowOf(Uint32 id) const override { return id == kSdlWindow ? kWindow : nullptr; }
  platform::Size ClientSizeOf(HWND) const override { return {640, 480}; }
  void PointerOnScreen(HWND, int& x, int& y) const override { x = 110, y = 70; }
};

template <class... Parts>
std::string Str(const Parts&... parts) {
  std::ostringstream text;
  (text << ... << parts);
  return text.str();
}

std::string Buttons(unsigned b) {
  std::string s;
  if (b & platform::kButtonLeft) s += 'L';
  if (b & platform::kButtonRight) s += 'R';
  if (b & platform::kButtonMiddle) s += 'M';
  return s;
}

// Held keys and buttons as [modifiers|buttons].
std::string Text(Held held) {
  std::string s = " [";
  if (held.modifiers & platform::kModShift) s += 'S';
  if (held.modifiers & platform::kModCtrl) s += 'C';
  if (held.modifiers & platform::kModAlt) s += 'A';
  return s + "|" + Buttons(held.buttons) + "]";
}

// Writes each call down as a line.
class Recorder final : public platform::InputSink {
 public:
  std::vector<std::string> calls;

  void InputKey(HWND w, WORD vk, int scancode, bool down, bool repeat, Held held) override {
    Log(w, Str("key ", vk, " sc ", scancode, down ? " down" : " up", repeat ? " repeat" : "", Text(held)));
  }
  void InputMouseButton(HWND w, platform::MouseButton button, bool down, int x, int y, Held held) override {
    Log(w, Str("button ", Buttons(button), down ? " down " : " up ", x, ",", y, Text(held)));
  }
  void InputCursorPos(HWND w, int x, int y, Held held) override {
    Log(w, Str("move ", x, ",", y, Text(held)));
  }
  void InputScroll(HWND w, float notches, int x, int y, Held held) override {
    Log(w, Str("scroll ", notches, " at ", x, ",", y, Text(held)));
  }
  void InputWindowSize(HWND w, platform::WindowState state, int width, int height) override {
    const char* names[] = {"restored", "minimized", "maximized"};
    Log(w, Str("size ", names[static_cast<int>(state)], " ", width, "x", height));
  }
  void InputWindowPos(HWND w, int x, int y) override { Log(w, Str("pos ", x, ",", y)); }
  void InputWindowVisibility(HWND w, bool shown) override { Log(w, shown ? "shown" : "hidden"); }
  void InputWindowDamage(HWND w) override { Log(w, "damage"); }
  void InputWindowClose(HWND w) override { Log(w, "close"); }
  void InputWindowFocus(HWND w, bool focused) override { Log(w, focused ? "focus" : "unfocus"); }
  void InputQuitRequest() override { Log(kWindow, "quit"); }

 private:
  void Log(HWND w, const std::string& what) {
    calls.push_back(w == kWindow ? what : "another window: " + what);
  }
};

std::vector<std::string> Translate(const SDL_Event& e, TranslatorState& state, Uint16 mods = 0) {
  Recorder sink;
  platform::TranslateEvent(e, mods, state, OneWindow(), sink);
  return sink.calls;
}

using Calls = std::vector<std::string>;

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
    EXPECT_EQ(platform::VirtualKeyFromSdl(c.key, c.scancode, KMOD_NUM, true), c.vk) << std::hex << c.key;
}

// The keypad by the NumLock state, as Windows reports it: with NumLock off
// its digits are the keys printed under them (4 is Left), its point Delete.
TEST(SdlTranslateTest, KeypadByTheNumLockState) {
  struct Case {
    SDL_Scancode scancode;
    WORD numLockOn, numLockOff;
  } cases[] = {
      {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, 37},
      {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, 38},
      {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, 39},
      {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, 40},
      {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, VK_HOME},
      {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, VK_END},
      {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
      {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
      {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT},
      {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
      // Keys that NumLock leaves alone.
      {SDL_SCANCODE_KP_PLUS, VK_ADD, VK_ADD},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN, VK_RETURN},
  };
  for (const Case& c : cases) {
    // SDL labels a keypad key by its NumLock-off keysym's scan code on X11:
    // the key is the same whatever the state.
    const SDL_Keycode key = SDL_SCANCODE_TO_KEYCODE(c.scancode);
    EXPECT_EQ(platform::VirtualKeyFromSdl(key, c.scancode, KMOD_NUM, true), c.numLockOn) << c.scancode;
    EXPECT_EQ(platform::VirtualKeyFromSdl(key, c.scancode, KMOD_NONE, true), c.numLockOff) << c.scancode;
    EXPECT_EQ(platform::VirtualKeyFromSdl(key, c.scancode, KMOD_NUM | KMOD_SHIFT, true), c.numLockOn)
        << c.scancode;
  }
}

// On a layout without Latin letters every key of the main block counts by
// its place, punctuation too: Q is where it is on Greek and Hebrew layouts.
TEST(SdlTranslateTest, LayoutsWithoutLatinLettersCountByPosition) {
  struct Case {
    const char* layout;
    SDL_Keycode key;
    SDL_Scancode scancode;
    bool latin;
    WORD vk;
  } cases[] = {
      {"Greek ; where Q is", ';', SDL_SCANCODE_Q, false, 'Q'},
      {"Hebrew / where Q is", '/', SDL_SCANCODE_Q, false, 'Q'},
      {"Hebrew ' where W is", '\'', SDL_SCANCODE_W, false, 'W'},
      {"Russian . where / is", '.', SDL_SCANCODE_SLASH, false, VK_OEM_2},
      {"Greek, its digits", '1', SDL_SCANCODE_1, false, '1'},
      {"Greek, Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, VK_ESCAPE},
      {"Greek, the keypad", SDLK_KP_4, SDL_SCANCODE_KP_4, false, VK_LEFT},
      // A Latin layout's punctuation keeps its label: French , where M is.
      {"French , where M is", ',', SDL_SCANCODE_M, true, VK_OEM_COMMA},
      {"French a where Q is", 'a', SDL_SCANCODE_Q, true, 'A'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromSdl(c.key, c.scancode, KMOD_NONE, c.latin), c.vk) << c.layout;
}

// Which layouts are taken for Latin ones, from the keys of their letter places.
SDL_Keycode GreekKeys(SDL_Scancode sc) { return sc == SDL_SCANCODE_Q ? ';' : 0x03b1 + (sc - SDL_SCANCODE_A); }
SDL_Keycode FrenchKeys(SDL_Scancode sc) {
  if (sc == SDL_SCANCODE_M) return ',';
  if (sc == SDL_SCANCODE_Q) return 'a';
  if (sc == SDL_SCANCODE_A) return 'q';
  return 'a' + (sc - SDL_SCANCODE_A);
}
SDL_Keycode NoKeys(SDL_Scancode) { return SDLK_UNKNOWN; }

TEST(SdlTranslateTest, LayoutsWithLatinLetters) {
  EXPECT_FALSE(platform::HasLatinLetters(GreekKeys));
  EXPECT_TRUE(platform::HasLatinLetters(FrenchKeys));
  EXPECT_FALSE(platform::HasLatinLetters(NoKeys));
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = kSdlWindow;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(Uint32 buttons, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = kSdlWindow;
  e.motion.which = which;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A button event says which button changed; the set held is kept here, and
// motion, which carries SDL's own set, puts it right.
TEST(SdlTranslateTest, ButtonsAndMotionReportTheButtonsHeld) {
  TranslatorState s;
  struct Step {
    SDL_Event event;
    Uint16 mods;
    Calls calls;
  } steps[] = {
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), 0, {"button L down 10,20 [|L]"}},
      {Motion(SDL_BUTTON_LMASK, -5, -7), 0, {"move -5,-7 [|L]"}},
      {Motion(SDL_BUTTON_LMASK, 15, 30), KMOD_LSHIFT, {"move 15,30 [S|L]"}},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 30), KMOD_RCTRL, {"button R down 15,30 [C|LR]"}},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 30), KMOD_LALT, {"button L up 15,30 [A|R]"}},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 15, 30), 0, {"button R up 15,30 [|]"}},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), 0, {"button M down 1,1 [|M]"}},
      {Motion(SDL_BUTTON_MMASK, 2, 2), 0, {"move 2,2 [|M]"}},
      // The middle button was let go outside the window: motion knows.
      {Motion(0, 3, 3), 0, {"move 3,3 [|]"}},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), 0, {}},
      // Touches are not the pointer, and change nothing that is held.
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), 0, {}},
      {Motion(SDL_BUTTON_LMASK, 4, 4, SDL_TOUCH_MOUSEID), 0, {}},
      {Motion(0, 5, 5), 0, {"move 5,5 [|]"}},
  };
  for (const Step& step : steps) EXPECT_EQ(Translate(step.event, s, step.mods), step.calls);
}

SDL_Event Wheel(float y, bool flipped = false, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = kSdlWindow;
  e.wheel.which = which;
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

TEST(SdlTranslateTest, WheelReportsPreciseNotchesAtThePointer) {
  struct Case {
    SDL_Event event;
    Uint16 mods;
    Calls calls;
  } cases[] = {
      {Wheel(1), 0, {"scroll 1 at 110,70 [|]"}},
      {Wheel(-3), 0, {"scroll -3 at 110,70 [|]"}},
      {Wheel(0.25f), KMOD_LCTRL, {"scroll 0.25 at 110,70 [C|]"}},  // a touchpad's fraction
      {Wheel(2, true), 0, {"scroll -2 at 110,70 [|]"}},            // natural scrolling
      {Wheel(1, false, SDL_TOUCH_MOUSEID), 0, {}},
  };
  for (const Case& c : cases) {
    TranslatorState s;
    EXPECT_EQ(Translate(c.event, s, c.mods), c.calls);
  }
  TranslatorState s;
  Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), s);
  EXPECT_EQ(Translate(Wheel(1), s), Calls{"scroll 1 at 110,70 [|R]"}) << "a button held while turning";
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

// A key's modifiers are the event's own, not those when the queue is read.
TEST(SdlTranslateTest, KeysCarryTheirOwnModifiersAndTheButtonsHeld) {
  struct Case {
    SDL_Event event;
    Uint16 modsWhenRead;
    Calls calls;
  } cases[] = {
      {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), 0, {"key 37 sc 80 down [|]"}},
      {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 1), 0, {"key 37 sc 80 down repeat [|]"}},
      {Key(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), 0, {"key 37 sc 80 up [|]"}},
      {Key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, KMOD_LSHIFT), 0, {"key 81 sc 20 down [S|]"}},
      {Key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL | KMOD_RSHIFT), 0, {"key 38 sc 82 down [SC|]"}},
      {Key(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT), 0, {"key 112 sc 58 down [A|]"}},
      {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), KMOD_LCTRL, {"key 37 sc 80 down [|]"}},
      {Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0), 0, {}},  // no virtual key
  };
  for (const Case& c : cases) {
    TranslatorState s;
    EXPECT_EQ(Translate(c.event, s, c.modsWhenRead), c.calls);
  }
  TranslatorState s;
  Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), s);
  EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0), s), Calls{"key 37 sc 80 down [|R]"})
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

TEST(SdlTranslateTest, WindowEventsAndTheQuitRequest) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  struct Case {
    SDL_Event event;
    Calls calls;
  } cases[] = {
      {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300), {"size restored 400x300"}},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {"size minimized 0x0"}},
      // Maximize and restore carry no size: the window's own is asked for.
      {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), {"size maximized 640x480"}},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), {"size restored 640x480", "damage"}},
      {WindowEvent(SDL_WINDOWEVENT_SHOWN), {"shown", "damage"}},
      {WindowEvent(SDL_WINDOWEVENT_HIDDEN), {"hidden"}},
      {WindowEvent(SDL_WINDOWEVENT_EXPOSED), {"damage"}},
      {WindowEvent(SDL_WINDOWEVENT_MOVED, 193, -20), {"pos 193,-20"}},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), {"close"}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {"focus"}},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"unfocus"}},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE, 0, 0, 99), {}},  // not one of ours
      {quit, {"quit"}},
  };
  for (const Case& c : cases) {
    TranslatorState s;
    EXPECT_EQ(Translate(c.event, s), c.calls) << int(c.event.window.event);
  }
}

// On Wayland a change of focus redraws the window: the title bar drawn for
// it shows only with the window's next frame.
TEST(SdlTranslateTest, AChangeOfFocusRedrawsWhereAsked) {
  TranslatorState s;
  s.redrawOnFocusChange = true;
  EXPECT_EQ(Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), s), (Calls{"focus", "damage"}));
  EXPECT_EQ(Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), s), (Calls{"unfocus", "damage"}));
}

// At a desktop's scale of 2 SDL reports device pixels; the sink gets
// logical units: a pointer in the logical unit that holds its pixel, sizes
// and places halved.
TEST(SdlTranslateTest, AtAScaleOfTwoPositionsAndSizesAreLogicalUnits) {
  struct Case {
    SDL_Event event;
    Calls calls;
  } cases[] = {
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 51), {"button L down 50,25 [|L]"}},
      {Motion(SDL_BUTTON_LMASK, 201, 51), {"move 100,25 [|L]"}},
      {Motion(SDL_BUTTON_LMASK, -1, 0), {"move -1,0 [|L]"}},
      {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1740, 1000), {"size restored 870x500"}},
      {WindowEvent(SDL_WINDOWEVENT_MOVED, 386, 338), {"pos 193,169"}},
  };
  TranslatorState s;
  s.scale = 2;
  for (const Case& c : cases) EXPECT_EQ(Translate(c.event, s), c.calls);
}

}  // namespace
