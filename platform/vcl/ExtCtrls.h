// SPDX-License-Identifier: Zlib
// The timer component. It runs while it is enabled, has an interval above 0
// and a handler; its events come through the thread's message loop, only
// when no other message is waiting, on a fixed cadence (see TimerSchedule).
#pragma once

#include "vcl/Classes.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  Property<TTimer, bool> Enabled{this, &TTimer::GetEnabled, &TTimer::SetEnabled};
  Property<TTimer, unsigned> Interval{this, &TTimer::GetInterval, &TTimer::SetInterval};
  Property<TTimer, TNotifyEvent> OnTimer{this, &TTimer::GetOnTimer, &TTimer::SetOnTimer};

  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned GetInterval() const { return interval_; }
  void SetInterval(unsigned interval);
  TNotifyEvent GetOnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Whether the loop will deliver events now.
  bool Running() const;
  // One timer event: calls the handler.
  virtual void Timer();

 private:
  void Update();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
  unsigned id_ = 0;  // the name its events carry
  bool running_ = false;
};
