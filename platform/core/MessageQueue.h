// SPDX-License-Identifier: Zlib
// The thread's message queue, with the original platform's ordering rules:
// posted and input messages in the order they came, a newer mouse move
// replacing a pending one, then the quit request, then paint for windows
// that need it. Timer events are made by the loop when all of this is empty.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "api/Win32Types.h"
#include "core/Held.h"

namespace platform {

struct QueuedMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  Held held;  // when the message was made; GetKeyState reads it while it is handled
};

class MessageQueue {
 public:
  void Post(const QueuedMessage& m);
  void Invalidate(HWND window);
  void Validate(HWND window);
  bool NeedsPaint(HWND window) const;
  void PostQuit(int exitCode);
  // Drops every message and paint request of a window that is gone.
  void Forget(HWND window);
  // Drops the key, character and mouse messages waiting for `window` (for
  // every window when it is null), keeping the order of the rest; returns
  // how many went. For a modal box: what the user did before it opened was
  // meant for a window that the box now covers.
  std::size_t DropInput(HWND window);

  // The next message by the rules above, or false when nothing is waiting.
  bool Take(QueuedMessage& out);
  bool HasMessages() const { return !messages_.empty() || quitPending_ || !dirty_.empty(); }
  std::size_t Pending() const { return messages_.size(); }
  void Clear();

 private:
  std::deque<QueuedMessage> messages_;
  std::vector<HWND> dirty_;
  bool quitPending_ = false;
  int quitCode_ = 0;
};

}  // namespace platform
