// SPDX-License-Identifier: Zlib
// The widgetset on the platform's own core, whatever backend runs under it:
// forms' windows (widgetset/CoreWindow.h), the core's loop, its timer
// schedule, the backend's screen, the program's name the runtime was
// started with, the arguments the program's start kept
// (widgetset/CommandLine.h), the core's quit requests, and the user's number
// separators from the locale (widgetset/UserFormat.h).
#include <type_traits>

#include "core/Runtime.h"
#include "vcl/Widgetset.h"
#include "widgetset/CommandLine.h"
#include "widgetset/CoreWindow.h"
#include "widgetset/StartOnBackend.h"
#include "widgetset/UserFormat.h"

namespace platform {
namespace {

static_assert(std::is_same_v<TimerSchedule::Id, unsigned>, "a timer's id is the same on both sides");

class CoreWidgetset final : public Widgetset {
 public:
  std::unique_ptr<NativeWindow> NewWindow(NativeWindowEvents& events) override {
    return std::make_unique<CoreWindow>(events);
  }

  // Until a window manager has framed a window its edges are not known.
  WindowSize FrameInsets() override { return {0, 0}; }

  WindowSize ScreenSize() override {
    const Size s = Runtime().TheBackend().ScreenSize();
    return {s.width, s.height};
  }

  std::string ProgramTitle() override { return RuntimeStarted() ? Runtime().ProgramName() : std::string(); }

  // None in a program not started by RunProgram.
  std::vector<ProgramArgument> ProgramArguments() override { return KeptProgramArguments(); }

  void SetQuitHandler(void (*handler)(void*), void* self) override {
    if (RuntimeStarted()) Runtime().SetQuitTarget(QuitTarget{handler, self});
  }
  void ClearQuitHandler(const void* self) override {
    if (RuntimeStarted()) Runtime().ClearQuitTarget(self);
  }

  TFormatSettings UserFormatSettings() override { return LocaleFormatSettings(); }

  LoopStep NextMessage(bool wait) override {
    QueuedMessage m;
    if (wait ? !WaitForMessage(m) : !TakeMessage(m)) return wait ? LoopStep::Quit : LoopStep::Idle;
    if (m.message == WM_QUIT) return LoopStep::Quit;
    DispatchQueuedMessage(m);
    return LoopStep::Handled;
  }

  bool StartTimer(unsigned id, unsigned intervalMs) override {
    Runtime().StartTimer(id, std::chrono::milliseconds(intervalMs));
    return true;
  }
  void StopTimer(unsigned id) override {
    if (RuntimeStarted()) Runtime().StopTimer(id);
  }
};

}  // namespace

void ConnectWidgetset() {
  Runtime().SetTimerTarget(TimerTarget{[](void*, unsigned timer) { TimerEvent(timer); }, nullptr});
}

// Never destroyed: a static object's destructor may still ask it for the
// program's arguments.
Widgetset& TheWidgetset() {
  static auto* const widgetset = new CoreWidgetset;
  return *widgetset;
}

}  // namespace platform
