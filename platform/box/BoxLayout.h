// SPDX-License-Identifier: Zlib
// Where the parts of a message box go: the box sizes itself to its text and
// its buttons, within what the screen holds. Pixels; the client area's top
// left is (0, 0). The font is known only through its line height and a
// function that measures a piece of text, so any drawing code can use it,
// and it includes no SDL, so that it is checked without a display.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct BoxRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The fixed measures of the box.
struct BoxMetrics {
  static constexpr int kMargin = 20;  // around the text and the icon
  static constexpr int kIconSize = 32;
  static constexpr int kIconGap = 14;  // between the icon and the text
  static constexpr int kButtonHeight = 28;
  static constexpr int kButtonMinWidth = 88;
  static constexpr int kButtonPadding = 16;  // each side of a label
  static constexpr int kButtonGap = 10;
  static constexpr int kBandPadding = 12;  // around the row of buttons
  static constexpr int kMinWidth = 300;
  static constexpr int kMaxTextWidth = 560;
  static constexpr int kScreenMargin = 32;  // kept free on each side of the screen
};

// Width in pixels of a piece of UTF-8 text.
using TextWidth = std::function<int(const std::string& utf8)>;

struct BoxLayout {
  int width = 0, height = 0;
  BoxRect icon;                    // empty without an icon
  std::vector<std::string> lines;  // the text as shown
  int textX = 0, textY = 0;        // top left of the first line
  int lineHeight = 0;
  int bandTop = 0;               // where the band with the buttons begins
  std::vector<BoxRect> buttons;  // in the order of the labels
  int lineWidth = 1;             // of the band's line and the buttons' edges
};

// The text's own line breaks ("\n", "\r\n", "\r") end lines; a line wider
// than maxWidth wraps at its spaces, and a word wider than that between two
// letters. A tab counts as four spaces.
std::vector<std::string> WrapText(const std::string& utf8, int maxWidth, const TextWidth& width);

// The row of buttons, right-aligned in the band at the bottom of a box of
// that size, all of one width.
std::vector<BoxRect> ButtonRow(int boxWidth, int boxHeight, size_t count, int buttonWidth);

// The same box on a screen of `scale` device pixels per logical one: every
// place and length that many times larger, rounded.
BoxLayout ScaleLayout(const BoxLayout& logical, double scale);

// Lays the box out for a screen of that size (0: unknown). Text that would
// make the box taller than the screen is cut, and its last shown line says
// so with an ellipsis.
BoxLayout LayOutBox(const std::string& utf8, bool withIcon, const std::vector<std::string>& labels,
                    int lineHeight, const TextWidth& width, int screenWidth, int screenHeight);

}  // namespace platform
