// SPDX-License-Identifier: Zlib
#include "vcl/UserFormat.h"

#include "text/Codepage.h"

namespace platform {
namespace {

constexpr char kNoBreakSpace = '\xA0';

}  // namespace

char SeparatorFromUtf8(const std::string& utf8, char otherwise) {
  // U+2009 thin space, U+202F narrow no-break space.
  if (utf8 == "\xE2\x80\x89" || utf8 == "\xE2\x80\xAF") return kNoBreakSpace;
  const std::string one = Utf8ToCp1250(utf8, '\0');
  return one.size() == 1 && one[0] != '\0' ? one[0] : otherwise;
}

TFormatSettings FormatSettingsFromSeparators(const std::string& decimalUtf8,
                                             const std::string& thousandsUtf8) {
  TFormatSettings settings;
  settings.DecimalSeparator = SeparatorFromUtf8(decimalUtf8, settings.DecimalSeparator);
  settings.ThousandSeparator = SeparatorFromUtf8(thousandsUtf8, settings.ThousandSeparator);
  if (settings.ThousandSeparator == settings.DecimalSeparator) settings.ThousandSeparator = kNoBreakSpace;
  return settings;
}

}  // namespace platform
