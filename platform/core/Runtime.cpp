// SPDX-License-Identifier: Zlib
#include "core/Runtime.h"

#include <cstdio>
#include <cstdlib>

#include "core/Problems.h"

namespace platform {
namespace {

std::unique_ptr<RuntimeState> g_runtime;

}  // namespace

RuntimeState::RuntimeState(std::unique_ptr<Backend> backend, std::string programName)
    : backend_(std::move(backend)), programName_(std::move(programName)) {}

void RuntimeState::ForgetWindow(HWND window) {
  windows_.erase(window);
  queue_.Forget(window);
}

void RuntimeState::StartTimer(TimerSchedule::Id id, std::chrono::milliseconds interval) {
  timers_.Start(id, interval, TimerSchedule::Clock::now());
}

void RuntimeState::ClearQuitTarget(const void* self) {
  if (quitTarget_.self == self) quitTarget_ = {};
}

bool RuntimeState::FireTimer(TimerSchedule::Id id) {
  if (!timers_.Running(id)) return false;
  timers_.Advance(id);
  Dispatch(QueuedMessage{nullptr, WM_TIMER, id, 0, held_});
  return true;
}

// Milliseconds to wait for the next deadline, rounded up: waking early
// would spin until the deadline.
int RuntimeState::WaitTimeout() const {
  const auto next = timers_.NextDeadline();
  if (!next) return -1;
  const auto now = TimerSchedule::Clock::now();
  if (*next <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
  return wait > 1000000 ? 1000000 : static_cast<int>(wait);
}

bool RuntimeState::NextMessage(QueuedMessage& out, bool block) {
  for (;;) {
    backend_->PumpEvents(0, glue_);
    if (queue_.Take(out)) return true;
    if (!clockStopped_) {
      if (auto id = timers_.TakeDue(TimerSchedule::Clock::now())) {
        out = QueuedMessage{nullptr, WM_TIMER, *id, 0, held_};
        return true;
      }
    }
    if (!block) return false;
    backend_->PumpEvents(clockStopped_ ? -1 : WaitTimeout(), glue_);
  }
}

// A timer event names its timer in wParam, for the timer target to find
// (or not, when the timer is gone); every other message goes to its
// window's target. Messages for windows that are gone are dropped.
void RuntimeState::Dispatch(const QueuedMessage& m) {
  if (m.message == WM_TIMER && m.window == nullptr) {
    if (timerTarget_) timerTarget_(static_cast<TimerSchedule::Id>(m.wParam));
    return;
  }
  auto it = windows_.find(m.window);
  if (it == windows_.end()) return;
  held_ = m.held;
  const WindowTarget target = it->second;  // the handler may free the form
  target(m);
}

RuntimeState& Runtime() {
  if (!g_runtime) {
    // The internal name would tell a user nothing: say which public call
    // starts the program.
    StopOnMisuse(
        "Sferon: a form, timer or message box was used before the application was started. "
        "A program starts it with platform::RunProgram(argc, argv, WinMain) in main (<sferon/Program.h>), "
        "or has no main and gets the library's; a test starts it with a sferon::testing::Harness "
        "(<sferon/Testing.h>) made before its forms.");
  }
  return *g_runtime;
}

bool RuntimeStarted() { return g_runtime != nullptr; }

void StartRuntime(std::unique_ptr<Backend> backend, std::string programName) {
  g_runtime = std::make_unique<RuntimeState>(std::move(backend), std::move(programName));
}

void StopRuntime() { g_runtime.reset(); }

bool WaitForMessage(QueuedMessage& out) { return Runtime().NextMessage(out, true) && out.message != WM_QUIT; }

bool TakeMessage(QueuedMessage& out) { return Runtime().NextMessage(out, false); }

void DispatchQueuedMessage(const QueuedMessage& m) { Runtime().Dispatch(m); }

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Held held) {
  Runtime().Glue().Post(QueuedMessage{window, message, wParam, lParam, held});
}

}  // namespace platform
