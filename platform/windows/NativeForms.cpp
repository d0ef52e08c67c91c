// SPDX-License-Identifier: Zlib
// The window system's half of forms on Win32: each form's window, made with
// CreateWindowExW from a window class of its own (CS_OWNDC, so that the
// device context a view sets its pixel format on stays the window's), and
// the window procedure that hands every message to the form.
//
// Implemented: CreateHandle, DestroyHandle, Receive (the bookkeeping of size,
// place and visibility, then the form's WndProc), SetCaption (SetWindowTextW,
// converted from code page 1250), SetFrame (SetWindowPos; before the window
// exists, the client area by AdjustWindowRectEx), SyncClientSize, Show, Hide,
// NoteBorders; the pointer held (SetCapture) while a mouse button is down.
// Built for 64-bit Windows only: the window procedure is a lambda, whose
// calling convention is the system's there alone.
// Not implemented: forms with parents, WM_SETTEXT from outside (Caption is
// what the program set).
//
// Every size and place the form keeps is in the units of a 96-DPI screen
// (windows/Dpi.h): the window's pixels at its density, converted here, and
// the positions of mouse messages too. WM_DPICHANGED (the window moved to a
// monitor of another density) takes the frame the system suggests; the
// form's units stay, its pixels change.
//
// Left, Top, Width and Height are the outer frame, as GetWindowRect gives it;
// ClientWidth and ClientHeight the client rectangle. A client size set
// before the window exists stands in the frame until CreateWindowExW, which
// gets the frame AdjustWindowRectEx puts around it. Messages arrive while
// CreateWindowExW runs (WM_NCCREATE, WM_CREATE, the first WM_SIZE): the form
// is passed in lpCreateParams and kept in GWLP_USERDATA, so the procedure
// knows it from WM_NCCREATE on.
#include <map>
#include <string>

#include "api/Win32.h"
#include "vcl/Forms.h"
#include "windows/Dpi.h"
#include "windows/KeptException.h"
#include "windows/Wheel.h"
#include "windows/WideText.h"

static_assert(sizeof(void*) == 8, "the window procedure's calling convention is the 64-bit one");

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFormExStyle = 0;
constexpr wchar_t kFormClassName[] = L"SferonForm";

// Whether the window being made has had its size report; the first one
// always reaches the form, as on every platform.
bool sizeReportedWhileCreating = false;

// The touchpad's steps, added up for every form (the wheel is one).
platform::windows::WheelNotches wheelNotches;

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

// What the frame of a form's window adds to its client area, in pixels.
SIZE FrameInsets(int dpi) { return platform::windows::FrameInsets(kFormStyle, kFormExStyle, dpi); }

// The window's outer frame, in units.
RECT WindowRectOf(HWND window) {
  using platform::windows::ToUnits;
  RECT r{0, 0, 0, 0};
  GetWindowRect(window, &r);
  const int dpi = platform::windows::DpiOf(window);
  // The size is converted as a size: edges rounded apart could make it
  // a unit more than its pixels are.
  const int left = ToUnits(r.left, dpi), top = ToUnits(r.top, dpi);
  return {left, top, left + ToUnits(r.right - r.left, dpi), top + ToUnits(r.bottom - r.top, dpi)};
}

SIZE ClientPixelsOf(HWND window) {
  RECT r{0, 0, 0, 0};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The client area, in units.
SIZE ClientSizeOf(HWND window) {
  const SIZE pixels = ClientPixelsOf(window);
  const int dpi = platform::windows::DpiOf(window);
  return {platform::windows::ToUnits(pixels.cx, dpi), platform::windows::ToUnits(pixels.cy, dpi)};
}

// The client area's pixels last passed on to each form: the same units can
// be other pixels after a change of density, which the view must hear of.
std::map<HWND, SIZE>& ReportedPixels() {
  static std::map<HWND, SIZE>* const reported = new std::map<HWND, SIZE>;
  return *reported;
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

void TCustomForm::CreateHandle() {
  if (creatingHandle_ || handle_) return;
  platform::windows::BecomeDpiAware();
  // A lambda in a member function may reach the form's private half.
  static const WNDPROC procedure = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_NCCREATE) {
      auto* created = static_cast<TCustomForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
      created->handle_ = window;
    }
    // Nothing is known before WM_NCCREATE (WM_GETMINMAXINFO comes first)
    // nor after WM_NCDESTROY.
    auto* form = reinterpret_cast<TCustomForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      platform::windows::ForgetDpi(window);
      ReportedPixels().erase(window);
    }
    try {
      form->Receive(message, wParam, lParam);
    } catch (...) {
      platform::windows::KeepCurrentException();
    }
    return Answer(window, message, wParam, lParam);
  };
  static const bool registered = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = procedure;
    cls.hInstance = ThisModule();
    // The program's own icon, where it has one (sferon_windows_resources).
    cls.hIcon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1));
    if (!cls.hIcon) cls.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    cls.lpszClassName = kFormClassName;
    return RegisterClassExW(&cls) != 0;
  }();
  if (!registered) throw Exception("Error creating window");

  using platform::windows::ToPixels;
  creatingHandle_ = true;
  sizeReportedWhileCreating = false;
  const std::wstring title = platform::windows::WideFromCp1250(caption_.str());
  // The frame in the pixels of `dpi`.
  const auto pixelsAt = [this](int dpi) {
    const SIZE insets = FrameInsets(dpi);
    return RECT{ToPixels(frame_.left, dpi), ToPixels(frame_.top, dpi),
                ToPixels(frame_.width, dpi) + (clientWidthGiven_ ? insets.cx : 0),
                ToPixels(frame_.height, dpi) + (clientHeightGiven_ ? insets.cy : 0)};
  };
  const int dpi = platform::windows::SystemDpi();
  const RECT asked = pixelsAt(dpi);
  const HWND window =
      CreateWindowExW(kFormExStyle, kFormClassName, title.c_str(), kFormStyle,
                      positionGiven_ ? asked.left : CW_USEDEFAULT, positionGiven_ ? asked.top : CW_USEDEFAULT,
                      asked.right, asked.bottom, nullptr, nullptr, ThisModule(), this);
  if (!window) {
    handle_ = nullptr;
    creatingHandle_ = false;
    platform::windows::RethrowKeptException();
    throw Exception("Error creating window");
  }
  handle_ = window;
  // Placed on a monitor of another density than the system's: its units
  // there are other pixels.
  if (platform::windows::DpiOf(window) != dpi) {
    const RECT there = pixelsAt(platform::windows::DpiOf(window));
    SetWindowPos(window, nullptr, there.left, there.top, there.right, there.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | (positionGiven_ ? 0 : SWP_NOMOVE));
  }
  const RECT outer = WindowRectOf(window);
  frame_ = {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
  const SIZE client = ClientSizeOf(window);
  client_ = {client.cx, client.cy};
  NoteBorders();
  creatingHandle_ = false;
  platform::windows::RethrowKeptException();
  if (!sizeReportedWhileCreating) {
    ReportedPixels()[window] = ClientPixelsOf(window);
    Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
  }
}

void TCustomForm::DestroyHandle() {
  // WM_DESTROY and WM_NCDESTROY reach the form from inside DestroyWindow.
  DestroyWindow(handle_);
  handle_ = nullptr;
  borders_ = {0, 0};  // a form without a window is all client
  visible_ = false;
  hiddenBySystem_ = false;
}

void TCustomForm::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMousePosition(message))
    lParam = platform::windows::PositionToUnits(lParam, platform::windows::DpiOf(handle_));
  switch (message) {
    // What the window is, not what the message says: any program may send
    // a WM_SIZE of any size or kind.
    case WM_SIZE: {
      const bool minimized = IsIconic(handle_);
      wParam = minimized ? SIZE_MINIMIZED : IsZoomed(handle_) ? SIZE_MAXIMIZED : SIZE_RESTORED;
      const SIZE units = minimized ? SIZE{0, 0} : ClientSizeOf(handle_);
      const SIZE pixels = minimized ? SIZE{0, 0} : ClientPixelsOf(handle_);
      lParam = MAKELPARAM(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
      const ClientSize size{units.cx, units.cy};
      SIZE& reported = ReportedPixels()[handle_];
      const bool same = size.width == client_.width && size.height == client_.height && wParam == sizeKind_ &&
                        pixels.cx == reported.cx && pixels.cy == reported.cy;
      if (creatingHandle_)
        sizeReportedWhileCreating = true;
      else if (same)
        return;
      client_ = size;
      sizeKind_ = wParam;
      reported = pixels;
      if (wParam != SIZE_MINIMIZED) {
        const RECT outer = WindowRectOf(handle_);
        frame_.width = outer.right - outer.left;
        frame_.height = outer.bottom - outer.top;
        NoteBorders();
      }
      break;
    }
    // Shown again, it is painted afresh: nothing was drawn while it was not.
    case WM_SHOWWINDOW:
      if (wParam && hiddenBySystem_) InvalidateRect(handle_, nullptr, FALSE);
      hiddenBySystem_ = !wParam;
      break;
    // A minimized window is parked far off the screen; its place is the one
    // it comes back to.
    case WM_MOVE:
      if (sizeKind_ != SIZE_MINIMIZED && !IsIconic(handle_)) {
        const RECT outer = WindowRectOf(handle_);
        frame_.left = outer.left;
        frame_.top = outer.top;
      }
      break;
    // A drag goes on outside the window: the form holds the pointer while
    // a button is down, as the class library's controls do.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: SetCapture(handle_); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == handle_) ReleaseCapture();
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
      platform::windows::NoteDpi(handle_, HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      if (!suggested) break;
      SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      const RECT outer = WindowRectOf(handle_);
      if (!IsIconic(handle_))
        frame_ = {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
      break;
    }
    // The session ends: the form is closed as by its close button. The
    // system may end the process once every window has answered.
    case WM_ENDSESSION:
      if (wParam) Perform(WM_CLOSE, 0, 0);
      break;
    default: break;
  }
  Perform(message, wParam, lParam);
}

void TCustomForm::SetCaption(AnsiString caption) {
  caption_ = std::move(caption);
  if (handle_) SetWindowTextW(handle_, platform::windows::WideFromCp1250(caption_.str()).c_str());
}

void TCustomForm::SetFrame(const Frame& frame) {
  const Frame was = frame_;
  frame_ = frame;
  if (!handle_) {
    // A size given as the client's is the client's; the frame comes round
    // it when the window is made.
    const SIZE pixels = FrameInsets(platform::windows::SystemDpi());
    const int dpi = platform::windows::SystemDpi();
    const SIZE insets{platform::windows::ToUnits(pixels.cx, dpi), platform::windows::ToUnits(pixels.cy, dpi)};
    const auto inside = [](int outer, int border) { return outer > border ? outer - border : 0; };
    client_ = {clientWidthGiven_ ? frame.width : inside(frame.width, insets.cx),
               clientHeightGiven_ ? frame.height : inside(frame.height, insets.cy)};
    return;
  }
  // At a density that is not 96 a unit is not a whole number of pixels: a
  // length that stays in units keeps its pixels, and one that changes is
  // its client's pixels and the borders' own, so that a client size set
  // comes out exact whatever the borders' pixels are.
  using platform::windows::ToPixels;
  const int dpi = platform::windows::DpiOf(handle_);
  RECT now{0, 0, 0, 0};
  GetWindowRect(handle_, &now);
  const SIZE client = ClientPixelsOf(handle_);
  // A minimized window is parked off the screen, without a client area:
  // nothing of it is kept.
  const bool measurable = !IsIconic(handle_) && client.cx > 0 && client.cy > 0;
  const SIZE borders = measurable ? SIZE{now.right - now.left - client.cx, now.bottom - now.top - client.cy}
                                  : FrameInsets(dpi);
  const auto place = [&](int units, int before, int pixels) {
    return measurable && units == before ? pixels : ToPixels(units, dpi);
  };
  const auto length = [&](int units, int before, int pixels, int borderUnits, int borderPixels) {
    if (measurable && units == before) return pixels;
    return units > borderUnits ? ToPixels(units - borderUnits, dpi) + borderPixels : ToPixels(units, dpi);
  };
  // WM_SIZE and WM_MOVE come from inside the call.
  SetWindowPos(handle_, nullptr, place(frame.left, was.left, now.left), place(frame.top, was.top, now.top),
               length(frame.width, was.width, now.right - now.left, borders_.width, borders.cx),
               length(frame.height, was.height, now.bottom - now.top, borders_.height, borders.cy),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SyncClientSize();
}

// Size changes made by the program are reported at once; Win32 has already
// sent WM_SIZE from inside SetWindowPos, so this is a safety net for a size
// the system changed without a report.
void TCustomForm::SyncClientSize() {
  if (IsIconic(handle_)) return;
  const SIZE size = ClientSizeOf(handle_);
  if (size.cx == client_.width && size.cy == client_.height) return;
  client_ = {size.cx, size.cy};
  ReportedPixels()[handle_] = ClientPixelsOf(handle_);
  Perform(WM_SIZE, sizeKind_, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

// As the window has them: the frame a client size set becomes, also while
// the window is minimized (and has no client area to measure by).
void TCustomForm::NoteBorders() {
  const SIZE client = ClientSizeOf(handle_);
  if (IsIconic(handle_) || client.cx <= 0 || client.cy <= 0) return;
  const RECT outer = WindowRectOf(handle_);
  borders_ = {outer.right - outer.left - client.cx, outer.bottom - outer.top - client.cy};
  if (BordersMeasured()) clientWidthGiven_ = clientHeightGiven_ = false;  // the frame is the frame now
}

void TCustomForm::Show() {
  GetHandle();
  ShowWindow(handle_, SW_SHOW);
  visible_ = true;
  SetForegroundWindow(handle_);
  InvalidateRect(handle_, nullptr, FALSE);
  SyncClientSize();
}

void TCustomForm::Hide() {
  if (!handle_) return;
  ShowWindow(handle_, SW_HIDE);
  visible_ = false;
}
