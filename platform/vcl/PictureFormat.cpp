// SPDX-License-Identifier: Zlib
// FormatFloat: a number laid out by a picture of placeholders, as the
// class library's FormatFloat reads one.
#include <cmath>
#include <string>
#include <vector>

#include "vcl/FloatFormat.h"
#include "vcl/SysUtils.h"

namespace {

// One section of a picture, read once: where its placeholders are, and
// what it holds between them.
struct Picture {
  std::string text;         // the section as written
  int wholePlaces = 0;      // '0' and '#' before the point (before the exponent)
  int wholeZeros = 0;       // of them, from the first '0' on: whole digits always shown
  int fractionPlaces = 0;   // '0' and '#' after the point
  int fractionZeros = 0;    // up to the last '0' after it: fraction digits always shown
  bool thousands = false;   // a ',' among the placeholders
  bool scientific = false;  // an E+, E-, e+ or e-
  int exponentDigits = 0;   // the '0's after it
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

bool IsExponentAt(const std::string& s, std::size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Picture Read(const std::string& section) {
  Picture p;
  p.text = section;
  bool afterPoint = false, seenWholeZero = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = section.find(c, i + 1);
      i = end == std::string::npos ? section.size() : end;
    } else if (IsExponentAt(section, i)) {
      p.scientific = true;
      i += 2;
      while (i < section.size() && section[i] == '0') {
        ++p.exponentDigits;
        ++i;
      }
      --i;
      if (p.exponentDigits > 4) p.exponentDigits = 4;
      // Placeholders after the exponent are the exponent's; no more mantissa.
      break;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      if (!afterPoint) p.thousands = true;
    } else if (IsPlaceholder(c)) {
      if (afterPoint) {
        ++p.fractionPlaces;
        if (c == '0') p.fractionZeros = p.fractionPlaces;
      } else {
        ++p.wholePlaces;
        if (c == '0') seenWholeZero = true;
        if (seenWholeZero) ++p.wholeZeros;
      }
    }
  }
  return p;
}

// The sections of a picture: split at ';' outside quotes, at most three.
std::vector<std::string> Sections(const std::string& format) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (const char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      if (sections.size() == 3) break;
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

struct Digits {
  std::string whole, fraction, exponent;  // exponent: sign and digits, as shown
};

bool AllZero(const Digits& d) {
  return d.whole.find_first_not_of('0') == std::string::npos &&
         d.fraction.find_first_not_of('0') == std::string::npos;
}

Digits Lay(const Picture& p, long double magnitude) {
  Digits d;
  if (!p.scientific) {
    const platform::FixedDigits f = platform::ShownFixed(magnitude, p.fractionPlaces);
    d.whole = f.whole;
    d.fraction = f.fraction;
  } else {
    // As many digits before the point as the picture has places there.
    const int significant = std::max(p.wholePlaces + p.fractionPlaces, 1);
    int exponent = 0;
    std::string all(std::size_t(significant), '0');
    if (magnitude != 0) {
      const platform::DecimalDigits r = platform::ShownDigits(magnitude, significant);
      all = r.digits;
      exponent = r.exponent - (p.wholePlaces - 1);
    }
    d.whole = all.substr(0, std::size_t(std::min<int>(p.wholePlaces, int(all.size()))));
    d.fraction = all.substr(d.whole.size());
    const char sign = exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (int(digits.size()) < p.exponentDigits)
      digits.insert(0, std::size_t(p.exponentDigits) - digits.size(), '0');
    d.exponent = std::string(1, sign) + digits;
  }
  while (!d.whole.empty() && d.whole[0] == '0') d.whole.erase(0, 1);
  // Optional fraction digits go where they are zeros at the end.
  while (int(d.fraction.size()) > p.fractionZeros && d.fraction.back() == '0') d.fraction.pop_back();
  return d;
}

std::string Render(const Picture& p, const Digits& d) {
  // The whole part: at least the digits the zeros ask for, set right to
  // left in the places, the first place taking those there are no places
  // for.
  std::string whole = d.whole;
  if (int(whole.size()) < p.wholeZeros) whole.insert(0, std::size_t(p.wholeZeros) - whole.size(), '0');
  const int surplus = int(whole.size()) - p.wholePlaces;
  std::string out;
  std::size_t next = 0;  // the next digit of `whole` to show
  const auto showWholeUpTo = [&](int end) {
    for (; int(next) < end && next < whole.size(); ++next) {
      out += whole[next];
      const std::size_t left = whole.size() - next - 1;
      if (p.thousands && left > 0 && left % 3 == 0) out += FormatSettings.ThousandSeparator;
    }
  };
  int place = 0, fraction = 0;
  bool afterPoint = false;
  const std::string& s = p.text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = std::min(s.find(c, i + 1), s.size());
      out += s.substr(i + 1, end - i - 1);
      i = end;
    } else if (p.scientific && IsExponentAt(s, i)) {
      out += c;
      if (s[i + 1] == '+' || d.exponent[0] == '-') out += d.exponent[0];
      out += d.exponent.substr(1);
      for (i += 2; i < s.size() && s[i] == '0';) ++i;
      --i;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
      showWholeUpTo(int(whole.size()));  // a picture with no whole places shows them here
      if (!d.fraction.empty()) out += FormatSettings.DecimalSeparator;
    } else if (c == '.' || c == ',') {
      // a second point shows nothing; separators go where the digits say
    } else if (IsPlaceholder(c) && !afterPoint) {
      showWholeUpTo(++place + surplus);
    } else if (IsPlaceholder(c)) {
      if (fraction < int(d.fraction.size())) out += d.fraction[std::size_t(fraction)];
      ++fraction;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

AnsiString FormatFloat(const AnsiString& format, long double value) {
  if (std::isnan(value) || std::isinf(value) || format.IsEmpty()) return FloatToStr(value);
  const std::vector<std::string> sections = Sections(format.str());
  const bool negative = value < 0;
  const long double magnitude = std::fabs(value);
  // Numbers too large for a picture's plain places, as the class library
  // does: the general format.
  std::size_t chosen = negative && sections.size() > 1 && !sections[1].empty() ? 1 : 0;
  Picture picture = Read(sections[chosen]);
  if (!picture.scientific && magnitude >= 1e18L) return FloatToStr(value);
  Digits digits = Lay(picture, magnitude);
  if (AllZero(digits)) {
    // Zero, or rounded to it: the zero section if there is one, and no
    // minus sign in any case.
    if (sections.size() > 2 && !sections[2].empty()) {
      picture = Read(sections[2]);
      digits = Lay(picture, 0);
    }
    return Render(picture, digits);
  }
  const std::string text = Render(picture, digits);
  return negative && chosen == 0 ? "-" + text : text;
}
