// SPDX-License-Identifier: Zlib
#include "windows/UserFormat.h"

#include "api/Win32.h"
#include "vcl/UserFormat.h"

namespace platform::windows {
namespace {

char SeparatorOf(LCTYPE which, char otherwise) {
  wchar_t text[8] = L"";
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, which, text, 8) <= 1) return otherwise;
  char utf8[32] = "";
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) <= 1) return otherwise;
  return SeparatorFromUtf8(utf8, otherwise);
}

}  // namespace

TFormatSettings RegionalFormatSettings() {
  TFormatSettings settings;
  settings.DecimalSeparator = SeparatorOf(LOCALE_SDECIMAL, settings.DecimalSeparator);
  settings.ThousandSeparator = SeparatorOf(LOCALE_STHOUSAND, settings.ThousandSeparator);
  if (settings.ThousandSeparator == settings.DecimalSeparator) settings.ThousandSeparator = '\xA0';
  return settings;
}

}  // namespace platform::windows
