// SPDX-License-Identifier: Zlib
#include "vcl/SysUtils.h"

#include "vcl/FloatFormat.h"

TFormatSettings FormatSettings;

AnsiString FloatToStr(long double value) {
  std::string text = platform::FormatFloatGeneral(value);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text[point] = FormatSettings.DecimalSeparator;
  return AnsiString(text);
}

AnsiString IntToStr(int value) { return IntToStr(static_cast<long long>(value)); }
AnsiString IntToStr(long value) { return IntToStr(static_cast<long long>(value)); }
AnsiString IntToStr(long long value) { return AnsiString(std::to_string(value)); }
