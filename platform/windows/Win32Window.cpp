// SPDX-License-Identifier: Zlib
#include "windows/Win32Window.h"

#include <string>

#include "vcl/SysUtils.h"
#include "windows/Dpi.h"
#include "windows/KeptException.h"
#include "windows/Wheel.h"
#include "windows/WideText.h"

namespace platform::windows {
namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFormExStyle = 0;
constexpr wchar_t kFormClassName[] = L"SferonForm";

// The touchpad's steps, added up for every form (the wheel is one).
WheelNotches wheelNotches;

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

SIZE FrameInsetsAt(int dpi) { return FrameInsets(kFormStyle, kFormExStyle, dpi); }

SIZE ClientPixelsOf(HWND window) {
  RECT r{0, 0, 0, 0};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

bool IsMousePosition(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return true;
    default: return false;
  }
}

// What the window procedure answers after the form has had a message. The
// form's own processing has already done what these messages mean (closing,
// drawing), so the system's default must not do it once more: WM_CLOSE
// would destroy the window, and an unvalidated WM_PAINT would come again
// at once.
LRESULT Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: return 0;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_ERASEBKGND: return 1;  // GL covers the whole client area
    case WM_QUERYENDSESSION: return TRUE;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    created->window_ = window;
  }
  // Nothing is known before WM_NCCREATE (WM_GETMINMAXINFO comes first)
  // nor after WM_NCDESTROY.
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    ForgetDpi(window);
  }
  try {
    self->Deliver(message, wParam, lParam);
  } catch (...) {
    KeepCurrentException();
  }
  return Answer(window, message, wParam, lParam);
}

void Win32Window::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMousePosition(message)) lParam = PositionToUnits(lParam, DpiOf(window_));
  switch (message) {
    // What the window is, not what the message says: any program may send
    // a WM_SIZE of any size or kind.
    case WM_SIZE: {
      const bool minimized = IsIconic(window_);
      wParam = minimized ? SIZE_MINIMIZED : IsZoomed(window_) ? SIZE_MAXIMIZED : SIZE_RESTORED;
      const WindowSize units = minimized ? WindowSize{0, 0} : ClientSize();
      lParam = MAKELPARAM(static_cast<WORD>(units.width), static_cast<WORD>(units.height));
      break;
    }
    // A drag goes on outside the window: the form holds the pointer while
    // a button is down, as the class library's controls do.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: SetCapture(window_); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == window_) ReleaseCapture();
      break;
    // Whole notches only (windows/Wheel.h).
    case WM_MOUSEWHEEL: {
      const int whole = wheelNotches.Add(GET_WHEEL_DELTA_WPARAM(wParam));
      if (whole == 0) return;
      wParam = MAKEWPARAM(GET_KEYSTATE_WPARAM(wParam), static_cast<WORD>(static_cast<SHORT>(whole)));
      break;
    }
    // The system's suggestion keeps the window where it was on the old
    // monitor, at the new density; WM_SIZE follows from SetWindowPos.
    case WM_DPICHANGED: {
      NoteDpi(window_, HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      if (!suggested) break;
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      events_.FrameChanged();
      break;
    }
    // The session ends: the form is closed as by its close button. The
    // system may end the process once every window has answered.
    case WM_ENDSESSION:
      if (wParam) events_.Receive(WM_CLOSE, 0, 0);
      break;
    default: break;
  }
  events_.Receive(message, wParam, lParam);
}

RECT Win32Window::PixelsAt(const FormGeometry& form, int dpi) {
  const SIZE insets = FrameInsetsAt(dpi);
  const Rect& f = form.Frame();
  return RECT{ToPixels(f.left, dpi), ToPixels(f.top, dpi),
              ToPixels(f.width, dpi) + (form.ClientWidthGiven() ? insets.cx : 0),
              ToPixels(f.height, dpi) + (form.ClientHeightGiven() ? insets.cy : 0)};
}

// A client size given before the window exists gets the frame the system
// puts round it at the window's density.
void Win32Window::Create(const NativeWindowRequest& request) {
  static const bool registered = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = &Procedure;
    cls.hInstance = ThisModule();
    // The program's own icon, where it has one (sferon_windows_resources).
    cls.hIcon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1));
    if (!cls.hIcon) cls.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    cls.lpszClassName = kFormClassName;
    return RegisterClassExW(&cls) != 0;
  }();
  if (!registered) throw Exception("Error creating window");

  BecomeDpiAware();
  geometry_ = &request.geometry;
  const FormGeometry& form = request.geometry.Form();
  const bool positioned = form.PositionGiven();
  const std::wstring title = WideFromCp1250(request.title);
  const int dpi = SystemDpi();
  const RECT asked = PixelsAt(form, dpi);
  const HWND window =
      CreateWindowExW(kFormExStyle, kFormClassName, title.c_str(), kFormStyle,
                      positioned ? asked.left : CW_USEDEFAULT, positioned ? asked.top : CW_USEDEFAULT,
                      asked.right, asked.bottom, nullptr, nullptr, ThisModule(), this);
  if (!window) {
    window_ = nullptr;
    RethrowKeptException();
    throw Exception("Error creating window");
  }
  window_ = window;
  // Placed on a monitor of another density than the system's: its units
  // there are other pixels.
  if (DpiOf(window) != dpi) {
    const RECT there = PixelsAt(form, DpiOf(window));
    SetWindowPos(window, nullptr, there.left, there.top, there.right, there.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | (positioned ? 0 : SWP_NOMOVE));
  }
  RethrowKeptException();
}

// WM_DESTROY and WM_NCDESTROY reach the form from inside DestroyWindow.
void Win32Window::Destroy() {
  DestroyWindow(window_);
  window_ = nullptr;
}

void Win32Window::SetTitle(const std::string& titleCp1250) {
  SetWindowTextW(window_, WideFromCp1250(titleCp1250).c_str());
}

// At a density that is not 96 a unit is not a whole number of pixels: a
// length that stays in units keeps its pixels, and one that changes is its
// client's pixels and the borders' own, so that a client size set comes out
// exact whatever the borders' pixels are. The borders are measured when the
// window is made, so no client size given outlives that.
void Win32Window::SetFrame(const WindowFrame& was) {
  const Rect& frame = geometry_->Form().Frame();
  const Size modelBorders = geometry_->Form().Borders();
  const int dpi = DpiOf(window_);
  RECT now{0, 0, 0, 0};
  GetWindowRect(window_, &now);
  const SIZE client = ClientPixelsOf(window_);
  // A minimized window is parked off the screen, without a client area:
  // nothing of it is kept.
  const bool measurable = !IsIconic(window_) && client.cx > 0 && client.cy > 0;
  const SIZE borders = measurable ? SIZE{now.right - now.left - client.cx, now.bottom - now.top - client.cy}
                                  : FrameInsetsAt(dpi);
  const auto place = [&](int units, int before, int pixels) {
    return measurable && units == before ? pixels : ToPixels(units, dpi);
  };
  const auto length = [&](int units, int before, int pixels, int borderUnits, int borderPixels) {
    if (measurable && units == before) return pixels;
    return units > borderUnits ? ToPixels(units - borderUnits, dpi) + borderPixels : ToPixels(units, dpi);
  };
  // WM_SIZE and WM_MOVE come from inside the call.
  SetWindowPos(window_, nullptr, place(frame.left, was.left, now.left), place(frame.top, was.top, now.top),
               length(frame.width, was.width, now.right - now.left, modelBorders.width, borders.cx),
               length(frame.height, was.height, now.bottom - now.top, modelBorders.height, borders.cy),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Show(bool visible) {
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible) SetForegroundWindow(window_);
}

void Win32Window::Invalidate() { InvalidateRect(window_, nullptr, FALSE); }

WindowFrame Win32Window::Frame() {
  RECT r{0, 0, 0, 0};
  GetWindowRect(window_, &r);
  const int dpi = DpiOf(window_);
  // The size is converted as a size: edges rounded apart could make it a
  // unit more than its pixels are.
  return {ToUnits(r.left, dpi), ToUnits(r.top, dpi), ToUnits(r.right - r.left, dpi),
          ToUnits(r.bottom - r.top, dpi)};
}

WindowSize Win32Window::ClientSize() {
  const SIZE pixels = ClientPixelsOf(window_);
  const int dpi = DpiOf(window_);
  return {ToUnits(pixels.cx, dpi), ToUnits(pixels.cy, dpi)};
}

WindowSize Win32Window::ClientPixels() {
  const SIZE pixels = ClientPixelsOf(window_);
  return {pixels.cx, pixels.cy};
}

bool Win32Window::Minimized() { return IsIconic(window_) != FALSE; }

// Win32 has sent WM_SIZE from inside the call that resized the window
// already; this one reaches the form only when the system changed the size
// without a report.
void Win32Window::ReportSize(WPARAM kind, WindowSize client) {
  events_.Receive(WM_SIZE, kind,
                  MAKELPARAM(static_cast<WORD>(client.width), static_cast<WORD>(client.height)));
}

WindowSize Win32Window::FrameInsets() {
  const int dpi = SystemDpi();
  const SIZE pixels = FrameInsetsAt(dpi);
  return {ToUnits(pixels.cx, dpi), ToUnits(pixels.cy, dpi)};
}

}  // namespace platform::windows
