// SPDX-License-Identifier: Zlib
// What the class library asks of the platform under it, beyond one form's
// window (vcl/NativeWindow.h): the windows themselves, the message loop,
// the system timer under TTimer, the screen, the program's name and
// arguments, and the user's number separators. One concrete Widgetset per platform
// (widgetset/CoreWidgetset.cpp on the core, windows/Win32Widgetset.cpp on
// Win32), reached through TheWidgetset(), which each platform defines by
// making its own: a platform that lacks a call does not compile. The rules
// over these calls (the loop's end, which timer an event is for, a quit
// request closing the main form, a form's size and place) are written once,
// in vcl/.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vcl/NativeWindow.h"
#include "vcl/SysUtils.h"

class TTimer;

namespace platform {

// What one step of the loop found.
enum class LoopStep {
  Idle,     // nothing was waiting (only when not waiting for it)
  Handled,  // a message or timer event, dispatched
  Quit,     // WM_QUIT, or a loop that can take no more messages
};

// One argument of the program's command line, for ParamStr and ParamPath.
struct ProgramArgument {
  AnsiString text;             // in code page 1250, as every text of the program
  std::filesystem::path path;  // exactly as the system gave it, for a file name
};

class Widgetset {
 public:
  virtual ~Widgetset() = default;

  // A form's native window, not made yet, delivering to `events`.
  virtual std::unique_ptr<NativeWindow> NewWindow(NativeWindowEvents& events) = 0;
  // What the frame of a form's window adds to its client area, as far as
  // the platform knows it before a window is made (nothing, where a window
  // manager frames windows as it likes).
  virtual WindowSize FrameInsets() = 0;
  virtual WindowSize ScreenSize() = 0;

  // The application's title: the program's name.
  virtual std::string ProgramTitle() = 0;
  // What a request from the system to end the whole program (Ctrl+C,
  // SIGTERM) calls, until cleared by the one that set it; where the system
  // asks each window instead (Win32's WM_ENDSESSION), nothing calls it.
  virtual void SetQuitHandler(void (*handler)(void* self), void* self) = 0;
  virtual void ClearQuitHandler(const void* self) = 0;

  // The program's command line as the system gave it: the program as it
  // was started first, then each argument as it came, with no quotes to
  // take off; none where the platform has none to give. Asked for at any
  // time in the program's life: before the application exists, from a
  // static object's constructor or destructor.
  virtual std::vector<ProgramArgument> ProgramArguments() = 0;

  // The number separators of the user's own settings, which the program's
  // start puts in FormatSettings; the rest of the settings as a new
  // TFormatSettings has them.
  virtual TFormatSettings UserFormatSettings() = 0;

  // Takes the next message or due timer event and dispatches it; with
  // `wait`, waits for one first.
  virtual LoopStep NextMessage(bool wait) = 0;

  // The system timer of id `id` (TimerEvent's), its events `intervalMs`
  // apart, started anew if it ran; false if it could not be set. Stopping
  // one that does not run does nothing.
  virtual bool StartTimer(unsigned id, unsigned intervalMs) = 0;
  virtual void StopTimer(unsigned id) = 0;
};

// The platform's widgetset (each platform defines this).
Widgetset& TheWidgetset();

// What a platform calls for an event of timer `id`; one for a timer that is
// gone reaches nobody (vcl/ExtCtrls.cpp).
void TimerEvent(unsigned id);
// The id a timer's events carry, 0 for none: for tests and tools that post
// a timer's event themselves.
unsigned TimerIdOf(const TTimer* timer);

}  // namespace platform
