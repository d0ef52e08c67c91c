#include "SysUtils.h"

#include "FloatFormat.h"

AnsiString FloatToStr(long double value) { return platform::FormatFloatGeneral(value); }
