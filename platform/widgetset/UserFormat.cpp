// SPDX-License-Identifier: Zlib
// The user's number separators on Linux: the locale the environment names
// for numbers (LC_ALL, LC_NUMERIC, LANG), read without setting the C
// library's own locale, which stays "C" for the program.
#include "vcl/UserFormat.h"

#include <langinfo.h>
#include <locale.h>

namespace platform {

TFormatSettings UserFormatSettings() {
  TFormatSettings settings;
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (!user) return settings;  // a locale the system does not have
  settings.DecimalSeparator = SeparatorFromUtf8(nl_langinfo_l(RADIXCHAR, user), settings.DecimalSeparator);
  settings.ThousandSeparator = SeparatorFromUtf8(nl_langinfo_l(THOUSEP, user), settings.ThousandSeparator);
  freelocale(user);
  if (settings.ThousandSeparator == settings.DecimalSeparator) settings.ThousandSeparator = '\xA0';
  return settings;
}

}  // namespace platform
