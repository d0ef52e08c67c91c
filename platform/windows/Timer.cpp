// SPDX-License-Identifier: Zlib
// The system timer under TTimer on Win32: SetTimer and KillTimer on a hidden
// message-only window of the thread, whose WM_TIMER (wParam: the timer's id)
// calls the component. WM_TIMER comes through the thread's message loop, and
// only when no other message is waiting, as the class library promises.
//
// Implemented: the constructor and destructor, Running, StartSystemTimer,
// StopSystemTimer. Intervals below USER_TIMER_MINIMUM (10 ms) are raised to
// it by the system.
#include <map>
#include <set>

#include "api/Win32.h"
#include "vcl/ExtCtrls.h"
#include "windows/KeptException.h"

namespace {

struct Timers {
  std::map<UINT_PTR, TTimer*> byId;
  std::set<UINT_PTR> running;
  unsigned lastId = 0;
};

// Never freed: timers of forms freed at the process's end still look here.
Timers& TheTimers() {
  static Timers* const timers = new Timers;
  return *timers;
}

LRESULT CALLBACK TimerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  // A timer freed while its event was waiting is not there any more.
  const auto found = TheTimers().byId.find(wParam);
  if (found == TheTimers().byId.end()) return 0;
  try {
    found->second->Timer();
  } catch (...) {
    platform::windows::KeepCurrentException();
  }
  return 0;
}

HWND TimerWindow() {
  static const HWND window = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = &TimerWindowProcedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"SferonTimers";
    RegisterClassExW(&cls);
    return CreateWindowExW(0, cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance,
                           nullptr);
  }();
  return window;
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  id_ = ++TheTimers().lastId;
  TheTimers().byId[id_] = this;
  Update();
}

TTimer::~TTimer() {
  StopSystemTimer();
  TheTimers().byId.erase(id_);
}

bool TTimer::Running() const { return TheTimers().running.count(id_) != 0; }

// Setting a timer of the same id again starts its cadence anew.
void TTimer::StartSystemTimer() {
  if (SetTimer(TimerWindow(), id_, interval_, nullptr)) TheTimers().running.insert(id_);
}

void TTimer::StopSystemTimer() {
  if (TheTimers().running.erase(id_)) KillTimer(TimerWindow(), id_);
}
