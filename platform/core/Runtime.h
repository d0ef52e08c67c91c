// SPDX-License-Identifier: Zlib
// All state of the platform layer, in one place: the backend, the thread's
// message queue and glue, the timers, and who handles which window and
// timer. Its rules are its verbs (a window registered and forgotten, a timer
// started, fired, stopped); what it holds stays inside. Reached through
// Runtime(); using the layer before StartRuntime() stops the program with a
// message that names the missing call.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Backend.h"
#include "core/MessageGlue.h"
#include "core/MessageQueue.h"
#include "core/Targets.h"
#include "core/TimerSchedule.h"

namespace platform {

class RuntimeState {
 public:
  RuntimeState(std::unique_ptr<Backend> backend, std::string programName);

  Backend& TheBackend() { return *backend_; }
  MessageQueue& Queue() { return queue_; }
  // Where the backend reports its events, and forms their own sizes.
  MessageGlue& Glue() { return glue_; }
  const std::string& ProgramName() const { return programName_; }

  // Windows. The id comes first, for the backend to make the native window
  // under; the target once there is one.
  HWND NewWindowId() { return reinterpret_cast<HWND>(++lastWindowId_); }
  void RegisterWindow(HWND window, WindowTarget target) { windows_[window] = target; }
  bool HasWindow(HWND window) const { return windows_.count(window) != 0; }
  // A window that is gone: no more messages, paints or size reports for it,
  // and the glue forgets its last size.
  void ForgetWindow(HWND window);

  // Timers. A timer runs between StartTimer and StopTimer; its events go to
  // the timer target, with its id.
  void SetTimerTarget(TimerTarget target) { timerTarget_ = target; }
  void StartTimer(TimerSchedule::Id id, std::chrono::milliseconds interval);
  void StopTimer(TimerSchedule::Id id) { timers_.Stop(id); }
  bool TimerRunning(TimerSchedule::Id id) const { return timers_.Running(id); }

  // What a quit request from the system does: `target` when set, else it
  // ends the loop. Cleared only by the one that set it.
  void SetQuitTarget(QuitTarget target) { quitTarget_ = target; }
  void ClearQuitTarget(const void* self);

  // From now on the loop makes no timer events by the clock: a test that
  // drives time itself fires them, in the order the clock would have.
  void StopClock() { clockStopped_ = true; }
  std::vector<TimerSchedule::Id> TimersInDeadlineOrder() const { return timers_.InDeadlineOrder(); }
  // One event of a running timer now, its next deadline one interval on,
  // as when its event is taken on time; false when it is not running.
  bool FireTimer(TimerSchedule::Id id);

  // While a modal box is open (core/ModalService.h): handles the messages
  // waiting, without asking the backend for more, and a timer that is due;
  // returns how long the box may wait before calling again.
  int ServeWhileModal();
  // What was held when the message being handled was made.
  Held CurrentHeld() const { return held_; }

 private:
  friend bool WaitForMessage(QueuedMessage& out);
  friend bool TakeMessage(QueuedMessage& out);
  friend void DispatchQueuedMessage(const QueuedMessage& m);

  bool NextMessage(QueuedMessage& out, bool block);
  void Dispatch(const QueuedMessage& m);
  int WaitTimeout() const;

  std::unique_ptr<Backend> backend_;
  std::string programName_;
  MessageQueue queue_;
  TimerSchedule timers_;
  WindowTargets windows_;
  TimerTarget timerTarget_;
  QuitTarget quitTarget_;
  MessageGlue glue_{queue_, windows_, quitTarget_};
  Held held_;
  bool clockStopped_ = false;
  std::uintptr_t lastWindowId_ = 0;
};

RuntimeState& Runtime();
bool RuntimeStarted();
void StartRuntime(std::unique_ptr<Backend> backend, std::string programName);
void StopRuntime();

// The loop's primitives, named apart from Win32's GetMessage, PeekMessage
// and DispatchMessage, which <windows.h> makes macros of. WaitForMessage
// blocks until a message or a due timer and returns false for WM_QUIT;
// TakeMessage never blocks.
bool WaitForMessage(QueuedMessage& out);
bool TakeMessage(QueuedMessage& out);
void DispatchQueuedMessage(const QueuedMessage& m);

// Queues a message as if the glue had made it from native input, with what
// was held at its moment: for tests and tools that drive forms without a
// window system.
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Held held = {});

}  // namespace platform
