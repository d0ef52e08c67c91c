// SPDX-License-Identifier: Zlib
// FormatFloat's pictures and Format's specifiers, as the class library
// lays numbers out: tables of formats and the text each gives.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "vcl/SysUtils.h"

namespace {

TEST(FormatFloatTest, PlacesPointsAndSeparators) {
  const struct {
    const char* picture;
    long double value;
    const char* text;
  } cases[] = {
      {"0.00", 3.14159, "3.14"},
      {"0.00", 2.675, "2.68"},  // from the 15 digits FloatToStr shows, 2.675
      {"0.00", -2.675, "-2.68"},
      {"0", 2.5, "3"},  // a tie away from zero
      {"0", -2.5, "-3"},
      {"0", 1234567, "1234567"},
      {"000", 7, "007"},
      {"00", 1234, "1234"},  // the whole part is never cut
      {"#", 1234, "1234"},
      {"#.##", 0.5, ".5"},
      {"#.##", 0, ""},
      {"0.###", 1.5, "1.5"},
      {"0.###", 2, "2"},  // no point without digits after it
      {"0.0##", 2, "2.0"},
      {"0.0##", 1.23456, "1.235"},
      {"0.00", 0.005, "0.01"},
      {"0.00", 0.004, "0.00"},
      {"0.00", 9.996, "10.00"},
      {"0.00000000000000000", 0.1 + 0.2, "0.30000000000000000"},
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0", 123, "123"},
      {"#,##0", 0, "0"},
      {"#,##0", -1234, "-1,234"},
      {"#,##0.00", 1234.5, "1,234.50"},
      {"0,000", 12, "0,012"},
      {".00", 12.5, "12.50"},
      {"0.0.0", 1.25, "1.25"},  // a second point is nothing; its places are the first one's
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.picture, c.value).str(), c.text) << c.picture;
}

TEST(FormatFloatTest, ScientificPictures) {
  const struct {
    const char* picture;
    long double value;
    const char* text;
  } cases[] = {
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E+00", 0.00012345, "1.23E-04"},
      {"0.00E-00", 12345, "1.23E04"},
      {"0.00e-0", 0.0012345, "1.23e-3"},
      {"00.0E+0", 12345, "12.3E+3"},
      {"0.00E+00", 0, "0.00E+00"},
      {"0.00E+00", 9.999, "1.00E+01"},  // the carry moves the exponent
      {"0E+0", 5, "5E+0"},
      {"0.###E+00", 12345, "1.235E+04"},
      {"0.###E+00", 20000, "2E+04"},
      {"0.00E+0000", -1.5e-300, "-1.50E-0300"},
      {"0.0E+00", 1e20, "1.0E+20"},  // large numbers too
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.picture, c.value).str(), c.text) << c.picture;
}

TEST(FormatFloatTest, SectionsLiteralsAndWhatFallsBackToFloatToStr) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const struct {
    const char* picture;
    long double value;
    const char* text;
  } cases[] = {
      {"0.0;(0.0)", -2, "(2.0)"},
      {"0.0;(0.0)", 2, "2.0"},
      {"0.0;(0.0);'zero'", 0, "zero"},
      {"0.0;(0.0);'zero'", -0.01, "zero"},  // rounded to zero
      {"0.0", -0.01, "0.0"},                // and without a minus
      {"0.0;;'zero'", -2, "-2.0"},          // an empty section: the positive one
      {"'$'#,##0.00", -1234.5, "-$1,234.50"},
      {"0.0 \"kg\"", 2.25, "2.3 kg"},
      {"'0.0;' 0", 4, "0.0; 4"},  // nothing is read inside quotes
      {"0.0 m", 1, "1.0 m"},
      {"", 3.3891544342041, "3.3891544342041"},
      {"0.00", inf, "INF"},
      {"0.00", -inf, "-INF"},
      {"0.00", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
      {"0.00", 1e20, "1E20"},  // past a picture's plain places
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.picture, c.value).str(), c.text) << c.picture;
}

TEST(FormatTest, Specifiers) {
  const struct {
    const char* format;
    AnsiString text;
    std::initializer_list<TVarRec> args;
  } cases[] = {
      {"%d", "42", {42}},
      {"%5d|", "   42|", {42}},
      {"%-5d|", "42   |", {42}},
      {"%.5d", "-00042", {-42}},
      {"%d", "1234567890123", {1234567890123LL}},
      {"%u", "4294967295", {-1}},
      {"%x", "FF", {255}},
      {"%.4x", "00FF", {255}},
      {"%x", "FFFFFFFF", {-1}},
      {"%x", "FFFFFFFFFFFFFFFF", {-1LL}},
      {"%f", "3.14", {3.14159}},
      {"%.3f", "2.000", {2.0}},
      {"%.0f", "3", {2.5}},
      {"%f", "3.00", {3}},
      {"%.1f", "0.0", {-0.04}},
      {"%.2f", "2.68", {2.675}},
      {"%f", "12.10", {12.1f}},
      {"%n", "1,234,567.89", {1234567.891}},
      {"%.0n", "-1,235", {-1234.5}},
      {"%e", "1.23450000000000E+003", {1234.5}},
      {"%.3e", "-1.23E-004", {-0.00012345}},
      {"%e", "0.00000000000000E+000", {0.0}},
      {"%g", "1234.5", {1234.5}},
      {"%g", "3.3891544342041", {3.3891544342041}},
      {"%.3g", "3.39", {3.3891544342041}},
      {"%.3g", "1.23E5", {123456.0}},
      {"%s", "abc", {"abc"}},
      {"%.2s", "ab", {"abc"}},
      {"%5s|", "   ab|", {AnsiString("ab")}},
      {"%*d", "   42", {5, 42}},
      {"%-*.*f|", "2.3     |", {8, 1, 2.25}},
      {"%1:s %0:s %s", "b a b", {"a", "b"}},
      {"100%%", "100%", {}},
      {"%d of %d, %.1f%%", "3 of 8, 37.5%", {3, 8, 37.5}},
      {"R=%s", "R=Kamera", {"Kamera"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
}

TEST(FormatTest, ASpecifierWithNoArgumentToFitItThrows) {
  const struct {
    const char* format;
    std::initializer_list<TVarRec> args;
  } cases[] = {
      {"%d", {}},    {"%d %d", {1}}, {"%d", {2.5}}, {"%x", {"a"}}, {"%s", {3}},
      {"%f", {"a"}}, {"%q", {3}},    {"%", {}},     {"%5:d", {1}}, {"%*d", {2.0, 1}},
  };
  for (const auto& c : cases) {
    try {
      Format(c.format, c.args);
      ADD_FAILURE() << c.format << " did not throw";
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find("invalid or incompatible with argument"), std::string::npos)
          << c.format << ": " << e.what();
    }
  }
}

// As FloatToStr: a C locale with a decimal comma must not reach the text.
TEST(FormatTest, APointAndCommasUnderACommaLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = name;
      break;
    }
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string picture = FormatFloat("#,##0.00", 1234.5).str();
  const std::string fixed = Format("%n|%e|%g", {1234.5, 1.5, 0.25}).str();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(picture, "1,234.50") << comma;
  EXPECT_EQ(fixed, "1,234.50|1.50000000000000E+000|0.25") << comma;
}

// The user's separators, as the program's start reads them into
// FormatSettings: every number text takes them, and text between quotes
// in a picture stays as it is.
TEST(FormatTest, TheSeparatorsOfFormatSettings) {
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '\xA0';
  const std::string general =
      FloatToStr(12.1f).str() + "|" + FloatToStr(-1.5e-7).str() + "|" + FloatToStr(3).str();
  const std::string picture = FormatFloat("#,##0.00 '(a.b)'", 1234.5).str();
  const std::string fixed = Format("%n|%.1f|%e|%g", {1234.5, 2.25, 1.5, 0.25}).str();
  FormatSettings = saved;
  EXPECT_EQ(general, "12,1000003814697|-1,5E-7|3");
  EXPECT_EQ(picture,
            "1\xA0"
            "234,50 (a.b)");
  EXPECT_EQ(fixed,
            "1\xA0"
            "234,50|2,3|1,50000000000000E+000|0,25");
}

}  // namespace
