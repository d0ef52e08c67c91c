// SPDX-License-Identifier: Zlib
#include "widgetset/UserFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

#include "vcl/UserFormat.h"

namespace platform {

TFormatSettings LocaleFormatSettings() {
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (!user) return TFormatSettings();  // a locale the system does not have
  const std::string decimal = nl_langinfo_l(RADIXCHAR, user);
  const std::string thousands = nl_langinfo_l(THOUSEP, user);
  freelocale(user);
  return FormatSettingsFromSeparators(decimal, thousands);
}

}  // namespace platform
