// SPDX-License-Identifier: Zlib
// A headless backend: windows that exist only as state (frame, client size,
// title, visibility), no GL, message boxes that are recorded and answered
// at once. For tests of the portable rules where no display is wanted.
//
// Implemented:
//  [X] windows as state; the client size follows the frame asked for (no
//      window manager: the frame is the client area); the window's geometry
//      model kept, for a subclass that draws borders around the client
//      sizes the form gave
//  [X] waiting: sleeps until the timeout, so timers keep real time
//  [X] message boxes: recorded, answered with the first button (OK, Yes)
// Missing:
//  [ ] GL: ChoosePixelFormat finds none, so no context can be made
//  [ ] native input: there is none; tests post messages instead
#pragma once

#include <map>
#include <vector>

#include "core/Backend.h"
#include "core/Backends.h"

namespace platform {

class NullBackend : public Backend {
 public:
  struct Box {
    HWND owner;
    std::string text, title;
    UINT style;
  };
  struct Window {
    WindowGeometry* geometry = nullptr;  // the form's, from the window's making
    Rect frame;
    std::string title;
    bool visible = false;
  };

  const char* Name() const override { return "null"; }
  bool CreateNativeWindow(HWND id, WindowGeometry& geometry, const std::string& titleUtf8) override;
  void DestroyNativeWindow(HWND id) override { windows.erase(id); }
  void ShowNativeWindow(HWND id, bool visible) override;
  void SetNativeTitle(HWND id, const std::string& titleUtf8) override;
  void AskNativeFrame(HWND id) override;
  Rect NativeFrame(HWND id) override;
  Size NativeClientSize(HWND id) override;
  Size ScreenSize() override { return screen; }
  void PumpEvents(int timeoutMs, InputSink& sink) override;
  int ChoosePixelFormat(HWND, const SurfaceRequest&) override { return 0; }
  bool SetPixelFormat(HWND, int, const SurfaceRequest&) override { return false; }
  HGLRC CreateContext(HWND) override { return nullptr; }
  bool MakeCurrent(HWND, HGLRC context) override { return context == nullptr; }
  bool DeleteContext(HGLRC) override { return false; }
  HGLRC CurrentContext() override { return nullptr; }
  bool SwapBuffers(HWND) override { return false; }
  int ShowMessageBox(HWND owner, const std::string& textUtf8, const std::string& titleUtf8,
                     UINT style) override;

  std::map<HWND, Window> windows;
  std::vector<Box> boxes;
  Size screen{1920, 1080};
  int waits = 0;  // how often the loop slept here
};

// Its entry in the driver table (NullEntry.cpp).
extern const BackendDriver kNullDriver;

}  // namespace platform
