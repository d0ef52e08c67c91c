// SPDX-License-Identifier: Zlib
// The user's number separators as the program's start reads them from the
// widgetset: the rules both platforms share, and on Linux the locale the
// environment names for numbers, read without the C library's own locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "vcl/UserFormat.h"
#include "vcl/Widgetset.h"

namespace {

TEST(UserFormatTest, ASeparatorIsOneCharacterOfCodePage1250) {
  const struct {
    const char* utf8;
    char separator;
  } cases[] = {
      {",", ','},
      {".", '.'},
      {"'", '\''},
      {"\xC2\xA0", '\xA0'},      // no-break space
      {"\xE2\x80\xAF", '\xA0'},  // narrow no-break space (glibc's pl_PL)
      {"\xE2\x80\x89", '\xA0'},  // thin space
      {"\xD9\xAB", '#'},         // Arabic decimal separator: not in the code page
      {"", '#'},
      {",,", '#'},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SeparatorFromUtf8(c.utf8, '#'), c.separator) << c.utf8;
}

// What both platforms' readers make of the two separators the settings
// give, "" where they give none.
TEST(UserFormatTest, TheSettingsFromTheTwoSeparators) {
  const struct {
    const char* decimal;
    const char* thousands;
    char decimalSeparator;
    char thousandSeparator;
  } cases[] = {
      {".", ",", '.', ','},
      {",", ".", ',', '.'},                // German
      {",", "\xE2\x80\xAF", ',', '\xA0'},  // Polish, as glibc has it
      {"", "", '.', ','},
      {"\xD9\xAB", "\xD9\xAC", '.', ','},  // Arabic ones: not in the code page
      // The same for both: the thousands become a no-break space.
      {",", ",", ',', '\xA0'},
      {".", ".", '.', '\xA0'},
      {"", ".", '.', '\xA0'},  // none for the decimal point: '.', as the thousands
  };
  for (const auto& c : cases) {
    const TFormatSettings settings = platform::FormatSettingsFromSeparators(c.decimal, c.thousands);
    EXPECT_EQ(settings.DecimalSeparator, c.decimalSeparator) << c.decimal << " " << c.thousands;
    EXPECT_EQ(settings.ThousandSeparator, c.thousandSeparator) << c.decimal << " " << c.thousands;
  }
}

// Sets LC_ALL for one case, and puts it back.
class UserLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* all = std::getenv("LC_ALL")) saved_ = all;
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv("LC_ALL");
    else
      setenv("LC_ALL", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(UserLocale, PolishSettingsGiveADecimalCommaAndNoBreakSpaces) {
  // make test generates pl_PL.UTF-8 (scripts/install-deps.sh).
  setenv("LC_ALL", "pl_PL.UTF-8", 1);
  const TFormatSettings polish = platform::TheWidgetset().UserFormatSettings();
  EXPECT_EQ(polish.DecimalSeparator, ',');
  EXPECT_EQ(polish.ThousandSeparator, '\xA0');
  // Reading them leaves the C library's locale alone.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(UserLocale, TheCLocaleAndOneTheSystemLacksGiveAPointAndCommas) {
  for (const char* name : {"C", "POSIX", "xx_YY.UTF-8"}) {
    setenv("LC_ALL", name, 1);
    const TFormatSettings settings = platform::TheWidgetset().UserFormatSettings();
    EXPECT_EQ(settings.DecimalSeparator, '.') << name;
    EXPECT_EQ(settings.ThousandSeparator, ',') << name;
  }
}

}  // namespace
