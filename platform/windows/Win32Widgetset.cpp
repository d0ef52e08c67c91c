// SPDX-License-Identifier: Zlib
// The widgetset on Win32 itself: forms' windows (windows/Win32Window.h), the
// thread's message loop (GetMessageW, TranslateMessage, DispatchMessageW;
// the window procedure then gives each message to its form), system timers
// (SetTimer on a hidden message-only window of the thread, whose WM_TIMER
// comes through the loop only when no other message is waiting, as the
// class library promises), the primary monitor's size in the units of a
// 96-DPI screen (windows/Dpi.h), the program file's name as the
// application's title, the process's own command line as the program's
// arguments (windows/CommandLine.h), and the number separators of the
// user's regional settings (windows/UserFormat.h).
//
// Not implemented: accelerators, dialog navigation (IsDialogMessage), idle
// events, several monitors. Intervals below USER_TIMER_MINIMUM (10 ms) are
// raised to it by the system.
#include "api/Win32.h"
#include "vcl/Widgetset.h"
#include "windows/CommandLine.h"
#include "windows/Dpi.h"
#include "windows/KeptException.h"
#include "windows/UserFormat.h"
#include "windows/WideText.h"
#include "windows/Win32Window.h"

namespace platform::windows {
namespace {

LRESULT CALLBACK TimerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  try {
    TimerEvent(static_cast<unsigned>(wParam));
  } catch (...) {
    KeepCurrentException();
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

class Win32Widgetset final : public Widgetset {
 public:
  std::unique_ptr<NativeWindow> NewWindow(NativeWindowEvents& events) override {
    return std::make_unique<Win32Window>(events);
  }

  WindowSize FrameInsets() override { return Win32Window::FrameInsets(); }

  // The primary monitor's, in units as every size of the program.
  WindowSize ScreenSize() override {
    BecomeDpiAware();
    const int dpi = SystemDpi();
    return {ToUnits(GetSystemMetrics(SM_CXSCREEN), dpi), ToUnits(GetSystemMetrics(SM_CYSCREEN), dpi)};
  }

  // The program file's name without ".exe".
  std::string ProgramTitle() override {
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, n);
    const auto slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    const auto dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return Cp1250FromWide(name);
  }

  std::vector<ProgramArgument> ProgramArguments() override { return CommandLineArguments(); }

  // Windows asks each window when the session ends (WM_QUERYENDSESSION,
  // WM_ENDSESSION, see Win32Window): no request comes for the program as a
  // whole.
  void SetQuitHandler(void (*)(void*), void*) override {}
  void ClearQuitHandler(const void*) override {}

  TFormatSettings UserFormatSettings() override { return RegionalFormatSettings(); }

  LoopStep NextMessage(bool wait) override {
    MSG m;
    if (wait) {
      // 0 is WM_QUIT; -1 an error, after which no message will come.
      if (GetMessageW(&m, nullptr, 0, 0) <= 0) return LoopStep::Quit;
    } else {
      if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) return LoopStep::Idle;
      if (m.message == WM_QUIT) return LoopStep::Quit;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
    RethrowKeptException();
    return LoopStep::Handled;
  }

  // Setting a timer of the same id again starts its cadence anew.
  bool StartTimer(unsigned id, unsigned intervalMs) override {
    return SetTimer(TimerWindow(), id, intervalMs, nullptr) != 0;
  }
  void StopTimer(unsigned id) override { KillTimer(TimerWindow(), id); }
};

}  // namespace
}  // namespace platform::windows

// Never destroyed: a static object's destructor may still ask it for the
// program's arguments.
platform::Widgetset& platform::TheWidgetset() {
  static auto* const widgetset = new windows::Win32Widgetset;
  return *widgetset;
}
