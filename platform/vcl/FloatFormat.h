// SPDX-License-Identifier: Zlib
// Number text as the class library's FloatToStr writes it: the general
// format with 15 significant digits; and the decimal digits behind it,
// which FormatFloat and Format lay out as their formats say.
#pragma once

#include <string>

namespace platform {

// A positive number's decimal digits: d1.d2d3... x 10^exponent, with no
// sign or point, the first digit not 0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// `positive` (finite, above 0) rounded to `significant` digits, 1 to 18;
// an exact tie goes away from zero.
DecimalDigits RoundedDigits(long double positive, int significant = 15);

// The digits FloatToStr would show of `positive` (15 significant), rounded
// once more to `significant` digits (at least 1; zeros added past 15), a
// tie away from zero as the class library rounds. From the digits shown,
// so that a format never rounds against what FloatToStr says: 2.675 has
// "2.68" with two decimals.
DecimalDigits ShownDigits(long double positive, int significant);

// The same at `places` digits after the point: the whole part without
// leading zeros ("" below 1) and exactly `places` fraction digits.
struct FixedDigits {
  std::string whole;
  std::string fraction;
};
FixedDigits ShownFixed(long double positive, int places);

// Rounds to 15 significant digits (an exact tie away from zero), drops
// trailing zeros and a bare decimal point, and writes plain notation while
// the decimal exponent of the rounded value is from -4 to 14, otherwise
// mantissa, 'E' and the exponent: "0.0001", "1E-5", "1.5E-7", "-2.5E100".
// The separator is always '.', whatever the C locale says. NaN is "NAN",
// the infinities "INF" and "-INF", and negative zero "0".
// With `significant` other than 15 (1 to 18), plain notation runs to the
// exponent significant - 1.
std::string FormatFloatGeneral(long double value, int significant = 15);

}  // namespace platform
