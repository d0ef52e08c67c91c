// SPDX-License-Identifier: Zlib
#include "vcl/FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

namespace {

constexpr int kLowestPlainExponent = -4;

using Decimal = platform::DecimalDigits;

// The C library rounds exactly (an exact tie to even) and moves a carry into
// the exponent, so its scientific form is the rounding done right.
Decimal Scientific(long double positive, int significant) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.*Le", significant - 1, positive);
  const std::string_view printed(text, n > 0 && n < int(sizeof text) ? n : 0);
  const std::size_t e = printed.rfind('e');
  Decimal d;
  if (e == std::string_view::npos) return d;
  // The decimal point between the digits is the locale's; only digits count.
  for (const char c : printed.substr(0, e))
    if (c >= '0' && c <= '9') d.digits += c;
  bool negative = false;
  for (const char c : printed.substr(e + 1)) {
    if (c == '-')
      negative = true;
    else if (c >= '0' && c <= '9')
      d.exponent = d.exponent * 10 + (c - '0');
  }
  if (negative) d.exponent = -d.exponent;
  return d;
}

// Whether `positive` equals the decimal `d` of up to 19 digits exactly (d ending in 5,
// so odd). With value = m x 2^q, m odd, and d = D x 10^k = D x 5^k x 2^k,
// equality needs q == k and m == D x 5^k (or m x 5^-k == D when k < 0).
bool EqualsExactly(long double positive, const Decimal& d) {
  std::uint64_t wide = 0;
  for (const char c : d.digits) wide = wide * 10 + std::uint64_t(c - '0');
  const int k = d.exponent - (int(d.digits.size()) - 1);

  int binaryExponent = 0;
  const long double fraction = std::frexp(positive, &binaryExponent);  // in [0.5, 1)
  const long double scaled = std::ldexp(fraction, 64);
  if (scaled != std::floor(scaled)) return false;  // more than 64 bits: no 16-digit decimal
  std::uint64_t m = static_cast<std::uint64_t>(scaled);
  int q = binaryExponent - 64;
  while ((m & 1) == 0) {
    m >>= 1;
    ++q;
  }
  if (q != k) return false;
  const auto timesFiveToThe = [](std::uint64_t x, int times, std::uint64_t limit) -> std::uint64_t {
    for (int i = 0; i < times; ++i) {
      if (x > limit / 5) return 0;  // past the value it is compared with
      x *= 5;
    }
    return x;
  };
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  return k >= 0 ? timesFiveToThe(wide, k, kMax) == m : timesFiveToThe(m, -k, wide) == wide;
}

void IncrementLastDigit(Decimal& d) {
  for (std::size_t i = d.digits.size(); i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');  // 999...9 became 1000...0
  d.digits.pop_back();
  ++d.exponent;
}

// The class library rounds a tie away from zero where printf rounds it to
// even. A tie is a value whose exact decimal is one digit longer, ending
// in 5.
Decimal RoundToSignificant(long double positive, int significant) {
  Decimal wider = Scientific(positive, significant + 1);
  if (!wider.digits.empty() && wider.digits.back() == '5' && EqualsExactly(positive, wider)) {
    wider.digits.pop_back();
    IncrementLastDigit(wider);
    return wider;
  }
  return Scientific(positive, significant);
}

std::string Layout(const Decimal& rounded, int significant) {
  std::string digits = rounded.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int e = rounded.exponent;
  std::string text;
  if (e < kLowestPlainExponent || e > significant - 1) {
    text += digits[0];
    if (digits.size() > 1) text.append(".").append(digits, 1, std::string::npos);
    text += 'E';
    text += std::to_string(e);
  } else if (e < 0) {
    text.append("0.").append(std::size_t(-e - 1), '0').append(digits);
  } else {
    const std::size_t whole = std::size_t(e) + 1;
    if (digits.size() <= whole) {
      text.append(digits).append(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole).append(".").append(digits, whole, std::string::npos);
    }
  }
  return text;
}

}  // namespace

namespace platform {

DecimalDigits RoundedDigits(long double positive, int significant) {
  return RoundToSignificant(positive, std::min(std::max(significant, 1), 18));
}

namespace {

// The first `kept` digits of `d`, the rest rounded into them (a 5 goes
// up). `kept` may be 0 (the digits round to 0 or to one unit at the
// exponent above) or more than there are (zeros follow).
DecimalDigits Truncated(const DecimalDigits& d, int kept) {
  DecimalDigits r{d.digits, d.exponent};
  if (kept < 0) return {"", d.exponent};
  if (std::size_t(kept) >= r.digits.size()) {
    r.digits.append(std::size_t(kept) - r.digits.size(), '0');
    return r;
  }
  const bool up = r.digits[std::size_t(kept)] >= '5';
  r.digits.resize(std::size_t(kept));
  if (!up) return r;
  for (std::size_t i = r.digits.size(); i-- > 0;) {
    if (r.digits[i] != '9') {
      ++r.digits[i];
      return r;
    }
    r.digits[i] = '0';
  }
  r.digits.insert(r.digits.begin(), '1');  // 99..9 became 100..0: one digit more, at the exponent above
  ++r.exponent;
  if (kept > 0) r.digits.pop_back();
  return r;
}

}  // namespace

DecimalDigits ShownDigits(long double positive, int significant) {
  return Truncated(RoundedDigits(positive), std::max(significant, 1));
}

FixedDigits ShownFixed(long double positive, int places) {
  const DecimalDigits d = RoundedDigits(positive);
  // Digits down to the last place: those of the whole part and `places` more.
  const int kept = d.exponent + 1 + places;
  if (kept < 0) return {"", std::string(std::size_t(places), '0')};
  const DecimalDigits r = Truncated(d, kept);
  std::string all = r.digits;  // the digits down to 10^-places
  const int wholeDigits = r.exponent + 1;
  FixedDigits f;
  if (wholeDigits > 0) {
    f.whole = all.substr(0, std::size_t(wholeDigits));
    f.fraction = all.substr(std::size_t(wholeDigits));
  } else {
    f.fraction = std::string(std::size_t(-wholeDigits), '0') + all;
  }
  f.fraction.resize(std::size_t(places), '0');
  while (!f.whole.empty() && f.whole[0] == '0') f.whole.erase(0, 1);
  return f;
}

std::string FormatFloatGeneral(long double value, int significant) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  significant = std::min(std::max(significant, 1), 18);
  const std::string magnitude = Layout(RoundToSignificant(std::fabs(value), significant), significant);
  return value < 0 ? "-" + magnitude : magnitude;
}

}  // namespace platform
