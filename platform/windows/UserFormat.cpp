// SPDX-License-Identifier: Zlib
#include "windows/UserFormat.h"

#include <string>

#include "api/Win32.h"
#include "vcl/UserFormat.h"

namespace platform::windows {
namespace {

// One separator of the user's settings in UTF-8, "" where they give none.
std::string SeparatorOf(LCTYPE which) {
  wchar_t text[8] = L"";
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, which, text, 8) <= 1) return "";
  char utf8[32] = "";
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) <= 1) return "";
  return utf8;
}

}  // namespace

TFormatSettings RegionalFormatSettings() {
  return FormatSettingsFromSeparators(SeparatorOf(LOCALE_SDECIMAL), SeparatorOf(LOCALE_STHOUSAND));
}

}  // namespace platform::windows
