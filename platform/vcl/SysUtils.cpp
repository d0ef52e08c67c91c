#include "SysUtils.h"

#include "FloatFormat.h"

int AnsiString::Pos(const AnsiString& part) const {
  const auto at = text_.find(part.text_);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString FloatToStr(long double value) { return platform::FormatFloatGeneral(value); }

AnsiString IntToStr(long long value) { return std::to_string(value); }
