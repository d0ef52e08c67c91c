// SPDX-License-Identifier: Zlib
// Format: arguments put into a text by specifiers, as the class library's
// Format reads them.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "vcl/FloatFormat.h"
#include "vcl/SysUtils.h"

namespace {

[[noreturn]] void Invalid(const std::string& specifier) {
  throw EConvertError(AnsiString("Format '" + specifier + "' invalid or incompatible with argument"));
}

std::string Grouped(const std::string& whole) {
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    out += whole[i];
    const std::size_t left = whole.size() - i - 1;
    if (left > 0 && left % 3 == 0) out += FormatSettings.ThousandSeparator;
  }
  return out;
}

std::string Fixed(long double value, int places, bool thousands) {
  if (std::isnan(value) || std::isinf(value)) return FloatToStr(value).str();
  const platform::FixedDigits f = platform::ShownFixed(std::fabs(value), places);
  std::string whole = f.whole.empty() ? "0" : f.whole;
  if (thousands) whole = Grouped(whole);
  const bool zero = f.whole.empty() && f.fraction.find_first_not_of('0') == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + whole +
         (places > 0 ? std::string(1, FormatSettings.DecimalSeparator) + f.fraction : "");
}

std::string Scientific(long double value, int significant) {
  if (std::isnan(value) || std::isinf(value)) return FloatToStr(value).str();
  significant = std::max(1, std::min(significant, 18));
  std::string digits(std::size_t(significant), '0');
  int exponent = 0;
  if (value != 0) {
    const platform::DecimalDigits d = platform::ShownDigits(std::fabs(value), significant);
    digits = d.digits;
    exponent = d.exponent;
  }
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < 3) e.insert(0, 3 - e.size(), '0');
  return std::string(value < 0 ? "-" : "") + digits.substr(0, 1) +
         (significant > 1 ? std::string(1, FormatSettings.DecimalSeparator) : "") + digits.substr(1) + "E" +
         (exponent < 0 ? "-" : "+") + e;
}

std::string Hex(unsigned long long v, int least) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v);
  if (int(out.size()) < least) out.insert(0, std::size_t(least) - out.size(), '0');
  return out;
}

std::string Decimal(long long v, bool asUnsigned, bool wide, int least) {
  std::string digits;
  bool negative = false;
  if (asUnsigned) {
    const unsigned long long u = wide ? static_cast<unsigned long long>(v)
                                      : static_cast<unsigned long long>(static_cast<std::uint32_t>(v));
    digits = std::to_string(u);
  } else {
    negative = v < 0;
    digits = std::to_string(v);
    if (negative) digits.erase(0, 1);
  }
  if (int(digits.size()) < least) digits.insert(0, std::size_t(least) - digits.size(), '0');
  return (negative ? "-" : "") + digits;
}

class Formatter {
 public:
  Formatter(const std::string& format, std::initializer_list<TVarRec> args) : format_(format), args_(args) {}

  std::string Run() {
    std::string out;
    for (std::size_t i = 0; i < format_.size(); ++i) {
      if (format_[i] != '%') {
        out += format_[i];
        continue;
      }
      const std::size_t start = i++;
      if (i < format_.size() && format_[i] == '%') {
        out += '%';
        continue;
      }
      out += Specifier(start, i);
    }
    return out;
  }

 private:
  // From just after the '%' at `start`; leaves `i` on the type.
  std::string Specifier(std::size_t start, std::size_t& i) {
    const auto specifier = [&] { return format_.substr(start, std::min(i + 1, format_.size()) - start); };
    // index: digits then ':'
    std::size_t j = i;
    while (j < format_.size() && std::isdigit(static_cast<unsigned char>(format_[j]))) ++j;
    if (j < format_.size() && format_[j] == ':' && j > i) {
      next_ = std::stoi(format_.substr(i, j - i));
      i = j + 1;
    }
    const bool left = i < format_.size() && format_[i] == '-';
    if (left) ++i;
    const int width = Count(i, specifier);
    int precision = -1;
    if (i < format_.size() && format_[i] == '.') {
      ++i;
      precision = Count(i, specifier);
      if (precision < 0) precision = 0;
    }
    if (i >= format_.size()) Invalid(specifier());
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format_[i])));
    const TVarRec& a = Argument(specifier());
    const bool integer = a.Kind == TVarRec::vtInteger || a.Kind == TVarRec::vtInt64;
    const bool floating = a.Kind == TVarRec::vtExtended;
    const long double value = integer ? static_cast<long double>(a.Int) : a.Float;
    std::string text;
    switch (type) {
      case 'd':
      case 'u':
        if (!integer) Invalid(specifier());
        text = Decimal(a.Int, type == 'u', a.Kind == TVarRec::vtInt64, precision);
        break;
      case 'x':
        if (!integer) Invalid(specifier());
        text = Hex(a.Kind == TVarRec::vtInt64 ? static_cast<unsigned long long>(a.Int)
                                              : static_cast<std::uint32_t>(a.Int),
                   precision);
        break;
      case 'f':
      case 'n':
        if (!integer && !floating) Invalid(specifier());
        text = Fixed(value, precision < 0 ? 2 : std::min(precision, 18), type == 'n');
        break;
      case 'e':
        if (!integer && !floating) Invalid(specifier());
        text = Scientific(value, precision < 0 ? 15 : precision);
        break;
      case 'g':
        if (!integer && !floating) Invalid(specifier());
        text = platform::FormatFloatGeneral(value, precision < 0 ? 15 : std::max(precision, 1));
        if (const std::size_t point = text.find('.'); point != std::string::npos)
          text[point] = FormatSettings.DecimalSeparator;
        break;
      case 's':
        if (a.Kind != TVarRec::vtString) Invalid(specifier());
        text = a.Text.str();
        if (precision >= 0 && std::size_t(precision) < text.size()) text.resize(std::size_t(precision));
        break;
      default: Invalid(specifier());
    }
    if (width > 0 && int(text.size()) < width)
      text = left ? text + std::string(std::size_t(width) - text.size(), ' ')
                  : std::string(std::size_t(width) - text.size(), ' ') + text;
    return text;
  }

  // Digits, or '*' for the next argument; -1 for neither.
  template <class Specifier>
  int Count(std::size_t& i, const Specifier& specifier) {
    if (i < format_.size() && format_[i] == '*') {
      ++i;
      const TVarRec& a = Argument(specifier());
      if (a.Kind != TVarRec::vtInteger && a.Kind != TVarRec::vtInt64) Invalid(specifier());
      return static_cast<int>(std::max(-1LL, std::min(a.Int, 1LL << 20)));
    }
    int n = -1;
    while (i < format_.size() && std::isdigit(static_cast<unsigned char>(format_[i]))) {
      n = std::min((n < 0 ? 0 : n) * 10 + (format_[i] - '0'), 1 << 20);
      ++i;
    }
    return n;
  }

  const TVarRec& Argument(const std::string& specifier) {
    if (next_ < 0 || std::size_t(next_) >= args_.size()) Invalid(specifier);
    return args_.begin()[next_++];
  }

  const std::string& format_;
  std::initializer_list<TVarRec> args_;
  int next_ = 0;
};

}  // namespace

AnsiString Format(const AnsiString& format, std::initializer_list<TVarRec> args) {
  return AnsiString(Formatter(format.str(), args).Run());
}
