// SPDX-License-Identifier: Zlib
// The message box's layout with a font of fixed advance (10 pixels a letter,
// 17 a line), so each expected figure can be worked out by hand. UTF-8 is
// written as u8 literals, which hold with the CP1250 execution charset.
#include "box/BoxLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::BoxMetrics;
using platform::LayOutBox;
using platform::WrapText;

constexpr int kAdvance = 10;
constexpr int kLine = 17;

int Letters(const std::string& s) {
  int n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}
const platform::TextWidth kWidth = [](const std::string& s) { return kAdvance * Letters(s); };

using Lines = std::vector<std::string>;

TEST(MessageBoxLayout, TextBreaksAtItsOwnLineBreaksAndWrapsOnlyWhatIsTooWide) {
  const struct {
    const char* name;
    std::string text;
    int maxWidth;
    Lines lines;
  } cases[] = {
      {"one line", "Sferon 1.1", 200, {"Sferon 1.1"}},
      {"empty text", "", 200, {""}},
      {"\\n, \\r\\n and \\r", "a\nb\r\nc\rd", 200, {"a", "b", "c", "d"}},
      {"an empty line stays", "a\n\nb", 200, {"a", "", "b"}},
      {"a break at the end", "a\n", 200, {"a", ""}},
      {"a tab is four spaces", "a\tb", 200, {"a    b"}},
      {"exactly as wide as allowed", "abcde", 50, {"abcde"}},
      {"wraps at spaces", "ab cd ef gh", 50, {"ab cd", "ef gh"}},
      {"each paragraph on its own", "ab cd ef\ngh", 50, {"ab cd", "ef", "gh"}},
      {"a long word breaks between letters", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"after a short word", "ab cdefghijk", 50, {"ab", "cdefg", "hijk"}},
      {"Polish letters count as one each", u8"łąka źdźbło", 50, {u8"łąka", u8"źdźbł", u8"o"}},
      {"narrower than a letter: a letter a line", u8"żółw", 5, {u8"ż", u8"ó", u8"ł", u8"w"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.maxWidth, kWidth), c.lines) << c.name;
}

TEST(MessageBoxLayout, TheBoxFitsItsTextIconAndButtons) {
  using M = BoxMetrics;
  // A short text: the narrowest box; the text beside the icon, centred on it.
  const auto small = LayOutBox("OK?", true, {"OK"}, kLine, kWidth, 1280, 1024);
  EXPECT_EQ(small.width, M::kMinWidth);
  const int band = M::kButtonHeight + 2 * M::kBandPadding;
  EXPECT_EQ(small.height, 2 * M::kMargin + M::kIconSize + band);
  EXPECT_EQ(small.icon.x, M::kMargin);
  EXPECT_EQ(small.textX, M::kMargin + M::kIconSize + M::kIconGap);
  EXPECT_EQ(small.textY, M::kMargin + (M::kIconSize - kLine) / 2);
  EXPECT_EQ(small.bandTop, small.height - band);

  // Wider and taller text: the box grows to it; without an icon the text
  // starts at the margin.
  const std::string wide(40, 'x');
  const auto big = LayOutBox(wide + "\n2\n3\n4", false, {"OK"}, kLine, kWidth, 1280, 1024);
  EXPECT_EQ(big.icon.width, 0);
  EXPECT_EQ(big.textX, M::kMargin);
  EXPECT_EQ(big.textY, M::kMargin);
  EXPECT_EQ(big.width, 2 * M::kMargin + 400);
  EXPECT_EQ(big.height, 2 * M::kMargin + 4 * kLine + band);
}

TEST(MessageBoxLayout, ButtonsAreOneWidthRightAlignedInTheBandAndGrowForLongLabels) {
  using M = BoxMetrics;
  const auto b = LayOutBox("?", false, {"Yes", "No"}, kLine, kWidth, 1280, 1024);
  ASSERT_EQ(b.buttons.size(), 2u);
  const platform::BoxRect yes = b.buttons[0], no = b.buttons[1];
  EXPECT_EQ(yes.width, M::kButtonMinWidth);
  EXPECT_EQ(no.width, M::kButtonMinWidth);
  EXPECT_EQ(no.x + no.width, b.width - M::kBandPadding);
  EXPECT_EQ(no.x - (yes.x + yes.width), M::kButtonGap);
  EXPECT_EQ(yes.y, b.height - M::kBandPadding - M::kButtonHeight);
  EXPECT_GE(yes.y, b.bandTop);
  EXPECT_TRUE(no.Contains(no.x, no.y));
  EXPECT_FALSE(no.Contains(no.x + no.width, no.y));

  const std::string label(12, 'w');  // 120 pixels
  const auto long_ = LayOutBox("?", false, {label, "No"}, kLine, kWidth, 1280, 1024);
  EXPECT_EQ(long_.buttons[1].width, 120 + 2 * M::kButtonPadding) << "all as wide as the widest label";
}

TEST(MessageBoxLayout, TheScreenBoundsTheBox) {
  using M = BoxMetrics;
  // A very long line wraps at the widest text allowed.
  std::string words;
  for (int i = 0; i < 100; ++i) words += "word ";
  const auto wide = LayOutBox(words, false, {"OK"}, kLine, kWidth, 1280, 1024);
  // Of the 56 letters the widest text holds, eleven words and the spaces
  // between them fill 54.
  static_assert(M::kMaxTextWidth == 560);
  EXPECT_EQ(wide.width, 2 * M::kMargin + 540);
  // On a narrow screen, narrower still.
  const auto narrow = LayOutBox(words, false, {"OK"}, kLine, kWidth, 400, 1024);
  EXPECT_LE(narrow.width, 400 - 2 * M::kScreenMargin);

  // More lines than the screen holds: cut, and the last one says so.
  std::string many;
  for (int i = 0; i < 200; ++i) many += "line\n";
  const auto cut = LayOutBox(many, false, {"OK"}, kLine, kWidth, 1280, 600);
  EXPECT_LE(cut.height, 600 - 2 * M::kScreenMargin);
  ASSERT_FALSE(cut.lines.empty());
  EXPECT_LT(cut.lines.size(), 200u);
  EXPECT_EQ(cut.lines.back(), u8"…");
  EXPECT_EQ(cut.lines.front(), "line");

  // An unknown screen is taken as an ordinary one.
  EXPECT_EQ(LayOutBox(words, false, {"OK"}, kLine, kWidth, 0, 0).width, wide.width);
}

// At a desktop's scale of 2 the box is its layout of scale 1 with every
// figure doubled: the band, the buttons and the text where they were.
TEST(MessageBoxLayout, AtTwiceTheScaleEveryFigureIsDoubled) {
  const auto one = LayOutBox("Sferon 1.1\nKomponent", true, {"OK", "Cancel"}, kLine, kWidth, 1280, 1024);
  const auto two = platform::ScaleLayout(one, 2);
  const auto expectDoubled = [](const platform::BoxRect& scaled, const platform::BoxRect& r,
                                const char* what) {
    EXPECT_EQ(scaled.x, 2 * r.x) << what;
    EXPECT_EQ(scaled.y, 2 * r.y) << what;
    EXPECT_EQ(scaled.width, 2 * r.width) << what;
    EXPECT_EQ(scaled.height, 2 * r.height) << what;
  };
  EXPECT_EQ(two.width, 2 * one.width);
  EXPECT_EQ(two.height, 2 * one.height);
  expectDoubled(two.icon, one.icon, "icon");
  EXPECT_EQ(two.textX, 2 * one.textX);
  EXPECT_EQ(two.textY, 2 * one.textY);
  EXPECT_EQ(two.lineHeight, 2 * one.lineHeight);
  EXPECT_EQ(two.bandTop, 2 * one.bandTop);
  ASSERT_EQ(two.buttons.size(), 2u);
  expectDoubled(two.buttons[0], one.buttons[0], "OK");
  expectDoubled(two.buttons[1], one.buttons[1], "Cancel");
  EXPECT_EQ(two.lineWidth, 2 * one.lineWidth);
  EXPECT_EQ(two.lines, one.lines);
}

}  // namespace
