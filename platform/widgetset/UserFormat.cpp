// SPDX-License-Identifier: Zlib
#include "widgetset/UserFormat.h"

#include <langinfo.h>
#include <locale.h>

#include "vcl/UserFormat.h"

namespace platform {

TFormatSettings LocaleFormatSettings() {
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
