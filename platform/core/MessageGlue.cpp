// SPDX-License-Identifier: Zlib
#include "core/MessageGlue.h"

#include <cmath>
#include <cstdint>

#include "vocabulary/Messages.h"

namespace platform {
namespace {

// One wheel message holds at most 273 notches in its signed 16-bit delta.
constexpr long kNotchesPerMessage = 32767 / WHEEL_DELTA;
// A runaway device's turn is cut after this many messages: the rest is noise.
constexpr long kMostWheelMessages = 4097;

UINT ButtonMessage(MouseButton button, bool down) {
  switch (button) {
    case kButtonLeft: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case kButtonRight: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case kButtonMiddle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return 0;
}

LPARAM SizeLParam(int width, int height) {
  return MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height));
}

}  // namespace

WPARAM MessageGlue::MouseKeys(Held held) {
  WPARAM mask = 0;
  if (held.buttons & kButtonLeft) mask |= MK_LBUTTON;
  if (held.buttons & kButtonRight) mask |= MK_RBUTTON;
  if (held.buttons & kButtonMiddle) mask |= MK_MBUTTON;
  if (held.modifiers & kModShift) mask |= MK_SHIFT;
  if (held.modifiers & kModCtrl) mask |= MK_CONTROL;
  return mask;
}

void MessageGlue::Queue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Held held) {
  queue_.Post(QueuedMessage{window, message, wParam, lParam, held});
}

// LParam: repeat count 1, the scan code in bits 16-23, Alt held in bit 29,
// the key's previous state in bit 30, the transition in bit 31. A key made
// with Alt, and Alt itself, is a system key.
void MessageGlue::InputKey(HWND window, WORD virtualKey, int scancode, bool down, bool repeat, Held held) {
  const bool alt = (held.modifiers & kModAlt) != 0;
  DWORD l = 1u | ((static_cast<DWORD>(scancode) & 0xFF) << 16);
  if (alt) l |= 1u << 29;
  if (!down || repeat) l |= 1u << 30;
  if (!down) l |= 1u << 31;
  const bool system = alt || virtualKey == VK_MENU;
  const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  Queue(window, message, virtualKey, static_cast<LPARAM>(l), held);
}

void MessageGlue::InputMouseButton(HWND window, MouseButton button, bool down, int x, int y, Held held) {
  const UINT message = ButtonMessage(button, down);
  if (!message) return;
  Queue(window, message, MouseKeys(held), PositionLParam(x, y), held);
}

void MessageGlue::InputCursorPos(HWND window, int x, int y, Held held) {
  Queue(window, WM_MOUSEMOVE, MouseKeys(held), PositionLParam(x, y), held);
}

// Only whole notches are sent; the fraction left waits for the next turn in
// either direction, so a touchpad's small steps add up and cancel out.
void MessageGlue::InputScroll(HWND window, float notches, int screenX, int screenY, Held held) {
  if (!std::isfinite(notches)) return;
  wheelRemainder_ += notches;
  const float whole = std::trunc(wheelRemainder_);
  wheelRemainder_ -= whole;
  if (whole == 0) return;
  const LPARAM where = PositionLParam(screenX, screenY);
  const WORD mask = static_cast<WORD>(MouseKeys(held));
  constexpr long most = kNotchesPerMessage * kMostWheelMessages;
  long remaining = whole > most ? most : whole < -most ? -most : static_cast<long>(whole);
  while (remaining != 0) {
    const long part = remaining > kNotchesPerMessage    ? kNotchesPerMessage
                      : remaining < -kNotchesPerMessage ? -kNotchesPerMessage
                                                        : remaining;
    remaining -= part;
    const WORD delta = static_cast<WORD>(static_cast<std::int16_t>(part * WHEEL_DELTA));
    Queue(window, WM_MOUSEWHEEL, MAKEWPARAM(mask, delta), where, held);
  }
}

// A minimized window has no client area to report.
void MessageGlue::InputWindowSize(HWND window, WindowState state, int width, int height) {
  WPARAM kind = SIZE_RESTORED;
  LPARAM size = SizeLParam(width, height);
  switch (state) {
    case WindowState::Restored: break;
    case WindowState::Minimized:
      kind = SIZE_MINIMIZED;
      size = 0;
      break;
    case WindowState::Maximized: kind = SIZE_MAXIMIZED; break;
  }
  Queue(window, WM_SIZE, kind, size);
}

// The size is the backend's client size of the window as it is now, which
// a real window system makes empty for a minimized window: it is sent as it
// is, whatever the kind.
void MessageGlue::SendSize(HWND window, WPARAM kind, int width, int height) {
  const LPARAM size = SizeLParam(width, height);
  const auto it = windows_.find(window);
  if (it == windows_.end()) return;
  const WindowTarget target = it->second;  // the handler may free the form
  target(QueuedMessage{window, WM_SIZE, kind, size, {}});
}

// A minimized window's report says no client area here too, as the
// backend's do, whatever the poster put in it.
void MessageGlue::Post(const QueuedMessage& m) {
  if (m.message != WM_SIZE) return queue_.Post(m);
  QueuedMessage report = m;
  if (report.wParam == SIZE_MINIMIZED) report.lParam = 0;
  queue_.Post(report);
}

void MessageGlue::InputWindowPos(HWND window, int x, int y) {
  Queue(window, WM_MOVE, 0, PositionLParam(x, y));
}

void MessageGlue::InputWindowVisibility(HWND window, bool shown) {
  Queue(window, WM_SHOWWINDOW, shown ? TRUE : FALSE, 0);
}

void MessageGlue::InputWindowDamage(HWND window) { queue_.Invalidate(window); }

void MessageGlue::InputWindowClose(HWND window) { Queue(window, WM_CLOSE, 0, 0); }

void MessageGlue::InputWindowFocus(HWND window, bool focused) {
  Queue(window, focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

void MessageGlue::InputQuitRequest() {
  if (quit_)
    quit_();
  else
    queue_.PostQuit(0);
}

}  // namespace platform
