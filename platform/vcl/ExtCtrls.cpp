#include "ExtCtrls.h"

#include <type_traits>

#include "Runtime.h"

static_assert(std::is_same_v<platform::TimerSchedule::Id, unsigned>, "TTimer keeps the loop's timer id");

namespace {

// What the core calls for a timer's event.
void FireTimer(void* timer) { static_cast<TTimer*>(timer)->Timer(); }

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  auto& rt = platform::Runtime();
  id_ = rt.NewTimerId();
  rt.timerTargets[id_] = platform::TimerTarget{&FireTimer, this};
  Update();
}

TTimer::~TTimer() {
  if (platform::RuntimeStarted()) {
    auto& rt = platform::Runtime();
    rt.timers.Stop(id_);
    rt.timerTargets.erase(id_);
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  const bool had = static_cast<bool>(onTimer_);
  onTimer_ = std::move(handler);
  if (had != static_cast<bool>(onTimer_)) Update();
}

bool TTimer::Running() const { return platform::Runtime().timers.Running(id_); }

void TTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

// Any change of the three settings restarts the cadence from now, as the
// original component does by killing and setting its system timer again.
void TTimer::Update() {
  auto& rt = platform::Runtime();
  if (enabled_ && interval_ > 0 && onTimer_)
    rt.timers.Start(id_, std::chrono::milliseconds(interval_), platform::TimerSchedule::Clock::now());
  else
    rt.timers.Stop(id_);
}
