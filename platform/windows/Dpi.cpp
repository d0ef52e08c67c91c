// SPDX-License-Identifier: Zlib
// The calls of Windows 10 (1607) are looked up, not linked: on an older
// system the program still starts, unaware of DPI, at 96 units an inch.
#include "windows/Dpi.h"

#include <cmath>
#include <map>

namespace platform::windows {
namespace {

template <class Function>
Function User32(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using WindowDpi = UINT(WINAPI*)(HWND);
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Densities WM_DPICHANGED gave, by window; only its own thread looks here.
std::map<HWND, int>& Noted() {
  static std::map<HWND, int>* const noted = new std::map<HWND, int>;
  return *noted;
}

bool Plausible(int dpi) { return dpi >= kUnitsDpi / 4 && dpi <= kUnitsDpi * 16; }

}  // namespace

void BecomeDpiAware() {
  static const bool done = [] {
    // Fails when the manifest or the program has set it: that one stands.
    if (const auto set = User32<SetContext>("SetProcessDpiAwarenessContext"))
      if (!set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) && GetLastError() != ERROR_ACCESS_DENIED)
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);  // before Windows 10 1703
    return true;
  }();
  (void)done;
}

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kUnitsDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return Plausible(dpi) ? dpi : kUnitsDpi;
}

int DpiOf(HWND window) {
  const auto noted = Noted().find(window);
  if (noted != Noted().end()) return noted->second;
  static const auto ofWindow = User32<WindowDpi>("GetDpiForWindow");
  const int dpi = ofWindow ? static_cast<int>(ofWindow(window)) : SystemDpi();
  return Plausible(dpi) ? dpi : kUnitsDpi;
}

void NoteDpi(HWND window, int dpi) {
  if (Plausible(dpi)) Noted()[window] = dpi;
}

void ForgetDpi(HWND window) { Noted().erase(window); }

int ToPixels(int units, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(units) * dpi / kUnitsDpi));
}
int ToUnits(int pixels, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(pixels) * kUnitsDpi / dpi));
}
int PointToUnits(int pixels, int dpi) {
  return static_cast<int>(std::floor(static_cast<double>(pixels) * kUnitsDpi / dpi));
}

LPARAM PositionToUnits(LPARAM position, int dpi) {
  if (dpi == kUnitsDpi) return position;
  const int x = PointToUnits(GET_X_LPARAM(position), dpi);
  const int y = PointToUnits(GET_Y_LPARAM(position), dpi);
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

SIZE FrameInsets(DWORD style, DWORD exStyle, int dpi) {
  RECT r{0, 0, 0, 0};
  static const auto adjust = User32<AdjustForDpi>("AdjustWindowRectExForDpi");
  if (!adjust || !adjust(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace platform::windows
