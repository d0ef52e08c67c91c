// SPDX-License-Identifier: Zlib
// The backend's typed input made into window messages, bit for bit, as
// tables. No backend is involved: the calls are made here directly.
#include "core/MessageGlue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "vocabulary/Messages.h"

namespace {

using platform::Held;
using platform::kButtonLeft;
using platform::kButtonMiddle;
using platform::kButtonRight;
using platform::kModAlt;
using platform::kModCtrl;
using platform::kModShift;
using platform::MessageGlue;
using platform::QueuedMessage;
using platform::WindowState;

const HWND kWindow = reinterpret_cast<HWND>(7);

struct Expected {
  UINT message;
  WPARAM wParam;
  DWORD lParam;
  Held held;
};

class MessageGlueTest : public ::testing::Test {
 protected:
  // Everything the calls left in the queue, paints and the quit included.
  std::vector<QueuedMessage> Taken() {
    std::vector<QueuedMessage> out;
    QueuedMessage m;
    while (queue_.Take(m)) out.push_back(m);
    return out;
  }
  void ExpectMessages(const std::vector<Expected>& expected, const char* what) {
    ExpectSame(Taken(), expected, what);
  }
  static void ExpectSame(const std::vector<QueuedMessage>& taken, const std::vector<Expected>& expected,
                         const char* what) {
    ASSERT_EQ(taken.size(), expected.size()) << what;
    for (size_t i = 0; i < taken.size(); ++i) {
      EXPECT_EQ(taken[i].window, kWindow) << what;
      EXPECT_EQ(taken[i].message, expected[i].message) << what;
      EXPECT_EQ(taken[i].wParam, expected[i].wParam) << what;
      EXPECT_EQ(static_cast<DWORD>(taken[i].lParam), expected[i].lParam) << what << std::hex;
      EXPECT_EQ(taken[i].held.modifiers, expected[i].held.modifiers) << what;
      EXPECT_EQ(taken[i].held.buttons, expected[i].held.buttons) << what;
    }
  }

  // What kWindow's target was sent at once, bypassing the queue.
  std::vector<QueuedMessage> sent_;
  platform::MessageQueue queue_;
  platform::WindowTargets windows_{
      {kWindow, platform::WindowTarget{[](void* sent, const QueuedMessage& m) {
                                         static_cast<std::vector<QueuedMessage>*>(sent)->push_back(m);
                                       },
                                       &sent_}}};
  platform::QuitTarget quit_;
  MessageGlue glue_{queue_, windows_, quit_};
};

// LParam: repeat count 1, scan code in bits 16-23, Alt in bit 29, the
// previous state in bit 30, the transition in bit 31.
TEST_F(MessageGlueTest, KeysPackTheirLParamAndAltMakesASystemKey) {
  struct Case {
    const char* what;
    WORD vk;
    int scancode;
    bool down, repeat;
    Held held;
    Expected message;
  } cases[] = {
      {"press", VK_LEFT, 80, true, false, {}, {WM_KEYDOWN, VK_LEFT, 0x00500001, 0}},
      {"held", VK_LEFT, 80, true, true, {}, {WM_KEYDOWN, VK_LEFT, 0x40500001, 0}},
      {"release", VK_LEFT, 80, false, false, {}, {WM_KEYUP, VK_LEFT, 0xC0500001, 0}},
      {"shift", 'Q', 20, true, false, {kModShift, 0}, {WM_KEYDOWN, 'Q', 0x00140001, {kModShift, 0}}},
      {"ctrl shift, button held",
       VK_UP,
       82,
       true,
       false,
       {kModCtrl | kModShift, kButtonLeft},
       {WM_KEYDOWN, VK_UP, 0x00520001, {kModCtrl | kModShift, kButtonLeft}}},
      {"alt", VK_F1, 58, true, false, {kModAlt, 0}, {WM_SYSKEYDOWN, VK_F1, 0x203A0001, {kModAlt, 0}}},
      {"alt release", VK_F1, 58, false, false, {kModAlt, 0}, {WM_SYSKEYUP, VK_F1, 0xE03A0001, {kModAlt, 0}}},
      {"alt itself", VK_MENU, 226, true, false, {}, {WM_SYSKEYDOWN, VK_MENU, 0x00E20001, 0}},
      {"alt itself released", VK_MENU, 226, false, false, {}, {WM_SYSKEYUP, VK_MENU, 0xC0E20001, 0}},
      {"scan code above 255", 'A', 0x1E5, true, false, {}, {WM_KEYDOWN, 'A', 0x00E50001, 0}},
  };
  for (const Case& c : cases) {
    glue_.InputKey(kWindow, c.vk, c.scancode, c.down, c.repeat, c.held);
    ExpectMessages({c.message}, c.what);
  }
}

TEST_F(MessageGlueTest, PositionsPackAsTwoSigned16BitHalves) {
  struct Case {
    int x, y;
    DWORD packed;
  } cases[] = {
      {0, 0, 0x00000000},    {869, 499, 0x01F30365}, {-1, -1, 0xFFFFFFFF},
      {-40, 12, 0x000CFFD8}, {3000, -2, 0xFFFE0BB8},
  };
  for (const Case& c : cases) {
    const LPARAM l = sferon::PositionLParam(c.x, c.y);
    EXPECT_EQ(static_cast<DWORD>(l), c.packed) << c.x << "," << c.y;
    EXPECT_EQ(GET_X_LPARAM(l), c.x);
    EXPECT_EQ(GET_Y_LPARAM(l), c.y);
  }
}

// WParam is the MK_ mask (buttons, Shift, Ctrl); Alt shows only in what the
// message carries as held, which also holds the buttons.
TEST_F(MessageGlueTest, ButtonsAndMotionCarryTheMaskAndWhatWasHeld) {
  struct Case {
    const char* what;
    std::function<void(MessageGlue&)> call;
    Expected message;
  } cases[] = {
      {"left down",
       [](MessageGlue& g) {
         g.InputMouseButton(kWindow, kButtonLeft, true, 10, 20, {0, kButtonLeft});
       },
       {WM_LBUTTONDOWN, MK_LBUTTON, 0x0014000A, {0, kButtonLeft}}},
      {"right down with ctrl",
       [](MessageGlue& g) {
         g.InputMouseButton(kWindow, kButtonRight, true, 15, 30, {kModCtrl, kButtonLeft | kButtonRight});
       },
       {WM_RBUTTONDOWN,
        MK_LBUTTON | MK_RBUTTON | MK_CONTROL,
        0x001E000F,
        {kModCtrl, kButtonLeft | kButtonRight}}},
      {"left up with shift",
       [](MessageGlue& g) {
         g.InputMouseButton(kWindow, kButtonLeft, false, 15, 30, {kModShift, kButtonRight});
       },
       {WM_LBUTTONUP, MK_RBUTTON | MK_SHIFT, 0x001E000F, {kModShift, kButtonRight}}},
      {"right up",
       [](MessageGlue& g) { g.InputMouseButton(kWindow, kButtonRight, false, 15, 30, {}); },
       {WM_RBUTTONUP, 0, 0x001E000F, {}}},
      {"middle down",
       [](MessageGlue& g) {
         g.InputMouseButton(kWindow, kButtonMiddle, true, 1, 1, {0, kButtonMiddle});
       },
       {WM_MBUTTONDOWN, MK_MBUTTON, 0x00010001, {0, kButtonMiddle}}},
      {"middle up",
       [](MessageGlue& g) { g.InputMouseButton(kWindow, kButtonMiddle, false, 1, 1, {}); },
       {WM_MBUTTONUP, 0, 0x00010001, {}}},
      {"move outside, alt",
       [](MessageGlue& g) {
         g.InputCursorPos(kWindow, -5, -7, {kModAlt, kButtonMiddle});
       },
       {WM_MOUSEMOVE, MK_MBUTTON, 0xFFF9FFFB, {kModAlt, kButtonMiddle}}},
      {"move, everything held",
       [](MessageGlue& g) {
         g.InputCursorPos(kWindow, 2, 3,
                          {kModShift | kModCtrl | kModAlt, kButtonLeft | kButtonRight | kButtonMiddle});
       },
       {WM_MOUSEMOVE,
        MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL,
        0x00030002,
        {kModShift | kModCtrl | kModAlt, kButtonLeft | kButtonRight | kButtonMiddle}}},
  };
  for (const Case& c : cases) {
    c.call(glue_);
    ExpectMessages({c.message}, c.what);
  }
}

// Whole notches of 120 only; what is left of a notch waits for the next
// turn. A turn too big for one 16-bit delta is split.
TEST_F(MessageGlueTest, WheelSendsWholeNotchesOnly) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> turns;
    std::vector<int> deltas;
  } cases[] = {
      {{1}, {120}},
      {{-1}, {-120}},
      {{0.4f, 0.4f, 0.4f}, {120}},  // a touchpad's fractions add up
      {{0.5f, -0.5f}, {}},          // and cancel; no zero-delta message
      {{0.75f, -1.75f}, {-120}},    // a fraction waits for a turn either way
      {{3}, {360}},
      {{0}, {}},
      {{600}, {273 * 120, 273 * 120, 54 * 120}},  // split to fit 16 bits
      {{-300}, {-273 * 120, -27 * 120}},
      {{NAN, 1}, {120}},  // a broken device's value is dropped, not kept
      {{kInf, -kInf, 0.5f, 0.5f}, {120}},
  };
  for (const Case& c : cases) {
    platform::MessageQueue queue;
    MessageGlue glue(queue, windows_, quit_);
    for (float turn : c.turns) glue.InputScroll(kWindow, turn, 0, 0, {});
    std::vector<int> deltas;
    QueuedMessage m;
    while (queue.Take(m)) {
      ASSERT_EQ(m.message, WM_MOUSEWHEEL);
      deltas.push_back(GET_WHEEL_DELTA_WPARAM(m.wParam));
    }
    EXPECT_EQ(deltas, c.deltas) << c.turns.front();
  }
}

TEST_F(MessageGlueTest, WheelCarriesTheMaskAndTheScreenPosition) {
  glue_.InputScroll(kWindow, -2, 910, -4, {kModShift | kModAlt, kButtonRight});
  const WPARAM mask = MK_RBUTTON | MK_SHIFT;
  ExpectMessages({{WM_MOUSEWHEEL,
                   MAKEWPARAM(mask, static_cast<WORD>(-240)),
                   0xFFFC038E,
                   {kModShift | kModAlt, kButtonRight}}},
                 "wheel");
}

TEST_F(MessageGlueTest, ARunawayTurnIsCutShort) {
  glue_.InputScroll(kWindow, 1e30f, 0, 0, {});
  const auto taken = Taken();
  EXPECT_EQ(taken.size(), 4097u);
  for (const auto& m : taken) ASSERT_EQ(GET_WHEEL_DELTA_WPARAM(m.wParam), 273 * 120);
}

TEST_F(MessageGlueTest, WindowChangesToMessages) {
  struct Case {
    const char* what;
    std::function<void(MessageGlue&)> call;
    std::vector<Expected> messages;
  } cases[] = {
      {"resized",
       [](MessageGlue& g) { g.InputWindowSize(kWindow, WindowState::Restored, 400, 300); },
       {{WM_SIZE, SIZE_RESTORED, 0x012C0190, {}}}},
      // A minimized window has no client area, whatever the backend says.
      {"minimized",
       [](MessageGlue& g) { g.InputWindowSize(kWindow, WindowState::Minimized, 400, 300); },
       {{WM_SIZE, SIZE_MINIMIZED, 0, {}}}},
      {"maximized",
       [](MessageGlue& g) { g.InputWindowSize(kWindow, WindowState::Maximized, 1920, 1050); },
       {{WM_SIZE, SIZE_MAXIMIZED, 0x041A0780, {}}}},
      {"moved", [](MessageGlue& g) { g.InputWindowPos(kWindow, 193, 169); }, {{WM_MOVE, 0, 0x00A900C1, {}}}},
      {"moved off the screen",
       [](MessageGlue& g) { g.InputWindowPos(kWindow, -8, -30); },
       {{WM_MOVE, 0, 0xFFE2FFF8, {}}}},
      {"hidden",
       [](MessageGlue& g) { g.InputWindowVisibility(kWindow, false); },
       {{WM_SHOWWINDOW, 0, 0, {}}}},
      {"shown", [](MessageGlue& g) { g.InputWindowVisibility(kWindow, true); }, {{WM_SHOWWINDOW, 1, 0, {}}}},
      {"close", [](MessageGlue& g) { g.InputWindowClose(kWindow); }, {{WM_CLOSE, 0, 0, {}}}},
      {"focus", [](MessageGlue& g) { g.InputWindowFocus(kWindow, true); }, {{WM_SETFOCUS, 0, 0, {}}}},
      {"focus lost", [](MessageGlue& g) { g.InputWindowFocus(kWindow, false); }, {{WM_KILLFOCUS, 0, 0, {}}}},
      // Damage asks for one paint, after the messages waiting.
      {"damage",
       [](MessageGlue& g) {
         g.InputWindowDamage(kWindow);
         g.InputWindowClose(kWindow);
         g.InputWindowDamage(kWindow);
       },
       {{WM_CLOSE, 0, 0, {}}, {WM_PAINT, 0, 0, {}}}},
  };
  for (const Case& c : cases) {
    c.call(glue_);
    ExpectMessages(c.messages, c.what);
  }
}

// Size reports become WM_SIZE as they come, whoever makes them: which are
// news is the form's rule (SizeReportTest). The program's own size is sent
// at once to the window's target, not queued; a minimized window has no
// client area, whatever size the backend or a poster gives.
TEST_F(MessageGlueTest, SizeReportsBecomeWmSize) {
  const HWND other = reinterpret_cast<HWND>(8);  // no target: nothing is sent to it
  struct Case {
    const char* what;
    std::function<void(MessageGlue&)> calls;
    std::vector<Expected> queued;
    std::vector<Expected> sent;
  } cases[] = {
      {"the backend's reports, each as it comes",
       [](MessageGlue& g) {
         g.InputWindowSize(kWindow, WindowState::Restored, 400, 300);
         g.InputWindowSize(kWindow, WindowState::Maximized, 400, 300);
         g.InputWindowSize(kWindow, WindowState::Maximized, 400, 300);
       },
       {{WM_SIZE, SIZE_RESTORED, 0x012C0190, {}},
        {WM_SIZE, SIZE_MAXIMIZED, 0x012C0190, {}},
        {WM_SIZE, SIZE_MAXIMIZED, 0x012C0190, {}}},
       {}},
      {"minimized, whatever size the backend gives",
       [](MessageGlue& g) { g.InputWindowSize(kWindow, WindowState::Minimized, 160, 28); },
       {{WM_SIZE, SIZE_MINIMIZED, 0, {}}},
       {}},
      {"the program's own size",
       [](MessageGlue& g) { g.SendSize(kWindow, SIZE_RESTORED, 500, 400); },
       {},
       {{WM_SIZE, SIZE_RESTORED, 0x019001F4, {}}}},
      {"a window without a target",
       [other](MessageGlue& g) { g.SendSize(other, SIZE_RESTORED, 400, 300); },
       {},
       {}},
      // A posted minimized report loses its size, as the backend's has none.
      {"posted reports",
       [](MessageGlue& g) {
         g.Post({kWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480), {}});
         g.Post({kWindow, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(640, 480), {}});
       },
       {{WM_SIZE, SIZE_RESTORED, 0x01E00280, {}}, {WM_SIZE, SIZE_MINIMIZED, 0, {}}},
       {}},
      {"other posted messages pass as they are",
       [](MessageGlue& g) {
         g.Post({kWindow, WM_KEYDOWN, 'A', 1, {kModShift, kButtonLeft}});
         g.Post({kWindow, WM_KEYDOWN, 'A', 1, {kModShift, kButtonLeft}});
       },
       {{WM_KEYDOWN, 'A', 1, {kModShift, kButtonLeft}}, {WM_KEYDOWN, 'A', 1, {kModShift, kButtonLeft}}},
       {}},
  };
  for (const Case& c : cases) {
    sent_.clear();
    c.calls(glue_);
    ExpectMessages(c.queued, c.what);
    ExpectSame(sent_, c.sent, c.what);
  }
}

TEST_F(MessageGlueTest, QuitGoesToItsTargetOrEndsTheLoop) {
  glue_.InputQuitRequest();
  auto taken = Taken();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, WM_QUIT) << "nobody registered: the loop ends";

  int asked = 0;
  quit_ = platform::QuitTarget{[](void* count) { ++*static_cast<int*>(count); }, &asked};
  glue_.InputQuitRequest();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Taken().empty()) << "the target decides";
}

}  // namespace
