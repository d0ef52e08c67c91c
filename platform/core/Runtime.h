// All state of the platform layer, in one place: the backend, the thread's
// message queue, the timers, and which form owns which window. Reached
// through Runtime(); using the layer before StartRuntime() stops the program
// with a message that names the missing call.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Backend.h"
#include "MessageQueue.h"
#include "TimerSchedule.h"

class TCustomForm;
class TTimer;

namespace platform {

class RuntimeState : public InputSink {
 public:
  std::unique_ptr<Backend> backend;
  MessageQueue queue;
  TimerSchedule timers;
  std::map<HWND, TCustomForm*> windows;
  std::map<TimerSchedule::Id, TTimer*> timerTargets;
  std::string programName;
  unsigned keyState = 0;  // of the message being handled
  int modalDepth = 0;
  HGLRC currentContext = nullptr;
  bool quitRequested = false;

  HWND NewWindowId() { return reinterpret_cast<HWND>(++lastWindowId_); }
  TimerSchedule::Id NewTimerId() { return ++lastTimerId_; }
  TCustomForm* FormOf(HWND window) const;

  void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned keyState) override;
  void InvalidateWindow(HWND window) override;
  void RequestQuit() override;

 private:
  std::uintptr_t lastWindowId_ = 0;
  TimerSchedule::Id lastTimerId_ = 0;
};

RuntimeState& Runtime();
bool RuntimeStarted();
void StartRuntime(std::unique_ptr<Backend> backend, std::string programName);
void StopRuntime();

// The loop's primitives. GetMessage blocks until a message or a due timer
// and returns false for WM_QUIT; PeekMessage never blocks.
bool GetMessage(QueuedMessage& out);
bool PeekMessage(QueuedMessage& out);
void DispatchMessage(const QueuedMessage& m);

}  // namespace platform
