// SPDX-License-Identifier: Zlib
// Every message a window gets enters here: what a backend reports, made
// into the window messages the forms receive with the encodings of the
// original platform (key LParam bits, Alt keys as system keys, MK_ masks,
// wheel deltas of 120 a notch, WM_SIZE kinds, the held state each message
// carries); the size changes a form makes itself; and what the program, a
// test or a tool posts. Every backend reports through this one sink, so
// none of them packs a message itself.
//
// Size reports pass as they come, whoever makes them: which of them are news
// is decided once, by the form's rule on every platform (vcl/FormWindow.h),
// which drops the backend's report of a size the program has just set, or a
// window system saying the same size twice.
#pragma once

#include "core/Backend.h"
#include "core/MessageQueue.h"
#include "core/Targets.h"

namespace platform {

class MessageGlue final : public InputSink {
 public:
  // Messages go to `queue`, sizes sent at once to the window's target in
  // `windows`; a quit request to `quit` when it is set, else it ends the
  // loop.
  MessageGlue(MessageQueue& queue, const WindowTargets& windows, const QuitTarget& quit)
      : queue_(queue), windows_(windows), quit_(quit) {}

  void InputKey(HWND window, WORD virtualKey, int scancode, bool down, bool repeat, Held held) override;
  void InputMouseButton(HWND window, MouseButton button, bool down, int x, int y, Held held) override;
  void InputCursorPos(HWND window, int x, int y, Held held) override;
  void InputScroll(HWND window, float notches, int screenX, int screenY, Held held) override;
  void InputWindowSize(HWND window, WindowState state, int width, int height) override;
  void InputWindowPos(HWND window, int x, int y) override;
  void InputWindowVisibility(HWND window, bool shown) override;
  void InputWindowDamage(HWND window) override;
  void InputWindowClose(HWND window) override;
  void InputWindowFocus(HWND window, bool focused) override;
  void InputQuitRequest() override;

  // A size the program gave the window itself (its client area now, and
  // `kind`, a SIZE_ value): sent at once to the window's target, as the
  // original platform sends WM_SIZE from inside the call that resized the
  // window, and while a new window is being made. The held state stays that
  // of the message being handled, as no new input came.
  void SendSize(HWND window, WPARAM kind, int width, int height);
  // A message made elsewhere (posted by the program, or by a test or tool
  // that drives forms without a window system), queued as it is; a
  // minimized window's WM_SIZE has no client area, as the backend's.
  void Post(const QueuedMessage& m);

  // The MK_ mask of a mouse message: the buttons, Shift and Ctrl.
  static WPARAM MouseKeys(Held held);

 private:
  void Queue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Held held = {});

  MessageQueue& queue_;
  const WindowTargets& windows_;
  const QuitTarget& quit_;
  float wheelRemainder_ = 0;  // the part of a notch not sent yet
};

}  // namespace platform
