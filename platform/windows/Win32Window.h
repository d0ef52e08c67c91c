// SPDX-License-Identifier: Zlib
// A form's native window on Win32: made with CreateWindowExW from a window
// class of its own (CS_OWNDC, so that the device context a view sets its
// pixel format on stays the window's), whose procedure hands every message
// to the form. Messages arrive while CreateWindowExW runs (WM_NCCREATE,
// WM_CREATE, the first WM_SIZE): the window object is passed in
// lpCreateParams and kept in GWLP_USERDATA, so the procedure knows it from
// WM_NCCREATE on.
//
// Every frame and size it gives and takes is in the units of a 96-DPI
// screen (windows/Dpi.h): the window's pixels at its density, converted
// here, and the positions of mouse messages too. WM_DPICHANGED (the window
// moved to a monitor of another density) takes the frame the system
// suggests; the form's units stay, its pixels change.
//
// Not implemented: forms with parents, WM_SETTEXT from outside (Caption is
// what the program set).
#pragma once

#include "api/Win32.h"
#include "geometry/WindowGeometry.h"
#include "vcl/NativeWindow.h"

namespace platform::windows {

class Win32Window final : public NativeWindow {
 public:
  explicit Win32Window(NativeWindowEvents& events) : events_(events) {}

  void Create(const NativeWindowRequest& request) override;
  void Destroy() override;
  HWND Handle() const override { return window_; }
  void SetTitle(const std::string& titleCp1250) override;
  void SetFrame(const WindowFrame& before) override;
  void Show(bool visible) override;
  void Invalidate() override;
  WindowFrame Frame() override;
  WindowSize ClientSize() override;
  WindowSize ClientPixels() override;
  bool Minimized() override;
  void ReportSize(WPARAM kind, WindowSize client) override;

  // What the frame of a form's window adds to its client area, in units, at
  // the density a new window gets.
  static WindowSize FrameInsets();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // What only Win32 does with a message, then the form's share of it.
  void Deliver(UINT message, WPARAM wParam, LPARAM lParam);
  // The frame the form asks for, in the pixels of `dpi`: its place, and its
  // size with the frame's insets added to a client size given.
  static RECT PixelsAt(const FormGeometry& form, int dpi);

  NativeWindowEvents& events_;
  HWND window_ = nullptr;
  // The window's geometry model, the form's, from Create on: Win32 frames
  // the window itself, so only the form's half is read here.
  const WindowGeometry* geometry_ = nullptr;
};

}  // namespace platform::windows
