// SPDX-License-Identifier: Zlib
// The timer component's rules: when it runs, what an event does, and which
// timer an event is for. The system timer under it is the platform's
// (vcl/Widgetset.h).
#include "vcl/ExtCtrls.h"

#include <map>

#include "vcl/Widgetset.h"

namespace {

// Every timer by the id its events carry. Never freed: timers of forms
// freed at the process's end still look here.
struct Timers {
  std::map<unsigned, TTimer*> byId;
  unsigned lastId = 0;
};

Timers& TheTimers() {
  static Timers* const timers = new Timers;
  return *timers;
}

}  // namespace

void platform::TimerEvent(unsigned id) {
  // A timer freed while its event was waiting is not there any more.
  const auto found = TheTimers().byId.find(id);
  if (found != TheTimers().byId.end()) found->second->Timer();
}

unsigned platform::TimerIdOf(const TTimer* timer) {
  for (const auto& [id, each] : TheTimers().byId)
    if (each == timer) return id;
  return 0;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  id_ = ++TheTimers().lastId;
  TheTimers().byId[id_] = this;
  Update();
}

TTimer::~TTimer() {
  if (running_) platform::TheWidgetset().StopTimer(id_);
  TheTimers().byId.erase(id_);
}

bool TTimer::Running() const { return running_; }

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

void TTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

// Any change of the three settings restarts the cadence from now, as the
// original component does by killing and setting its system timer again.
void TTimer::Update() {
  platform::Widgetset& widgetset = platform::TheWidgetset();
  if (enabled_ && interval_ > 0 && onTimer_) {
    if (widgetset.StartTimer(id_, interval_)) running_ = true;
  } else if (running_) {
    running_ = false;
    widgetset.StopTimer(id_);
  }
}
