// SPDX-License-Identifier: Zlib
// The screen on Win32: the primary monitor's size, in the units of a 96-DPI
// screen as every size of the program (windows/Dpi.h). Several monitors are
// not looked at.
#include "api/Win32.h"
#include "vcl/Forms.h"
#include "windows/Dpi.h"

namespace {

int InUnits(int metric) {
  platform::windows::BecomeDpiAware();
  return platform::windows::ToUnits(GetSystemMetrics(metric), platform::windows::SystemDpi());
}

}  // namespace

int TScreen::GetWidth() const { return InUnits(SM_CXSCREEN); }
int TScreen::GetHeight() const { return InUnits(SM_CYSCREEN); }
