// SPDX-License-Identifier: Zlib
#include "box/BoxLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using M = BoxMetrics;

// Used when the screen's size is not known.
constexpr int kAssumedScreenWidth = 1024;
constexpr int kAssumedScreenHeight = 768;

// Narrowest the text may wrap to, however small the screen.
constexpr int kMinTextWidth = 100;

bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

bool MoreThanOneLetter(const std::string& s) {
  return std::count_if(s.begin(), s.end(), StartsCodePoint) > 1;
}

std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.emplace_back();
    } else if (c == '\t') {
      out.back() += "    ";
    } else {
      out.back() += c;
    }
  }
  return out;
}

// Splits off the longest start of `word` that fits, at least one letter, so
// that every pass makes progress.
std::string TakeFittingStart(std::string& word, int maxWidth, const TextWidth& width) {
  size_t cut = 1;
  while (cut < word.size() && !StartsCodePoint(word[cut])) ++cut;
  for (size_t next = cut; next < word.size();) {
    ++next;
    while (next < word.size() && !StartsCodePoint(word[next])) ++next;
    if (width(word.substr(0, next)) > maxWidth) break;
    cut = next;
  }
  std::string start = word.substr(0, cut);
  word.erase(0, cut);
  return start;
}

void WrapParagraph(const std::string& text, int maxWidth, const TextWidth& width,
                   std::vector<std::string>& out) {
  if (width(text) <= maxWidth) {
    out.push_back(text);
    return;
  }
  std::string line;
  bool started = false;
  size_t from = 0;
  for (;;) {
    const size_t space = text.find(' ', from);
    std::string word = text.substr(from, space == std::string::npos ? std::string::npos : space - from);
    std::string joined = started ? line + ' ' + word : word;
    if (width(joined) <= maxWidth) {
      line = std::move(joined);
    } else {
      if (started) out.push_back(line);
      while (width(word) > maxWidth && MoreThanOneLetter(word))
        out.push_back(TakeFittingStart(word, maxWidth, width));
      line = std::move(word);
    }
    started = true;
    if (space == std::string::npos) break;
    from = space + 1;
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(const std::string& utf8, int maxWidth, const TextWidth& width) {
  std::vector<std::string> lines;
  for (const std::string& p : Paragraphs(utf8)) WrapParagraph(p, maxWidth, width, lines);
  return lines;
}

std::vector<BoxRect> ButtonRow(int boxWidth, int boxHeight, size_t count, int buttonWidth) {
  std::vector<BoxRect> row;
  const int n = static_cast<int>(count);
  const int rowWidth = n * buttonWidth + std::max(0, n - 1) * M::kButtonGap;
  int x = boxWidth - M::kBandPadding - rowWidth;
  const int y = boxHeight - M::kBandPadding - M::kButtonHeight;
  for (int i = 0; i < n; ++i, x += buttonWidth + M::kButtonGap)
    row.push_back({x, y, buttonWidth, M::kButtonHeight});
  return row;
}

BoxLayout ScaleLayout(const BoxLayout& b, double scale) {
  const auto by = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  const auto rect = [&](const BoxRect& r) { return BoxRect{by(r.x), by(r.y), by(r.width), by(r.height)}; };
  BoxLayout s = b;
  s.width = by(b.width);
  s.height = by(b.height);
  s.icon = rect(b.icon);
  s.textX = by(b.textX);
  s.textY = by(b.textY);
  s.lineHeight = by(b.lineHeight);
  s.bandTop = by(b.bandTop);
  for (BoxRect& r : s.buttons) r = rect(r);
  s.lineWidth = std::max(1, by(b.lineWidth));
  return s;
}

BoxLayout LayOutBox(const std::string& utf8, bool withIcon, const std::vector<std::string>& labels,
                    int lineHeight, const TextWidth& width, int screenWidth, int screenHeight) {
  if (screenWidth <= 0) screenWidth = kAssumedScreenWidth;
  if (screenHeight <= 0) screenHeight = kAssumedScreenHeight;
  lineHeight = std::max(1, lineHeight);
  BoxLayout b;
  b.lineHeight = lineHeight;
  const int iconSpace = withIcon ? M::kIconSize + M::kIconGap : 0;
  const int roomForText = screenWidth - 2 * M::kScreenMargin - 2 * M::kMargin - iconSpace;
  const int maxText = std::max(kMinTextWidth, std::min(M::kMaxTextWidth, roomForText));
  b.lines = WrapText(utf8, maxText, width);

  int buttonWidth = M::kButtonMinWidth;
  for (const std::string& l : labels) buttonWidth = std::max(buttonWidth, width(l) + 2 * M::kButtonPadding);
  const int n = static_cast<int>(labels.size());
  const int rowWidth = n * buttonWidth + std::max(0, n - 1) * M::kButtonGap;
  const int band = M::kButtonHeight + 2 * M::kBandPadding;

  const int maxTextHeight = screenHeight - 2 * M::kScreenMargin - band - 2 * M::kMargin;
  const size_t maxLines = static_cast<size_t>(std::max(1, maxTextHeight / lineHeight));
  if (b.lines.size() > maxLines) {
    b.lines.resize(maxLines);
    b.lines.back() = u8"…";
  }
  int textWidth = 0;
  for (const std::string& l : b.lines) textWidth = std::max(textWidth, width(l));
  const int textHeight = static_cast<int>(b.lines.size()) * lineHeight;
  const int content = std::max(withIcon ? M::kIconSize : 0, textHeight);

  b.width = std::max({M::kMinWidth, 2 * M::kMargin + iconSpace + textWidth, rowWidth + 2 * M::kBandPadding});
  b.height = 2 * M::kMargin + content + band;
  b.bandTop = b.height - band;
  if (withIcon) b.icon = {M::kMargin, M::kMargin, M::kIconSize, M::kIconSize};
  b.textX = M::kMargin + iconSpace;
  b.textY = M::kMargin + (content - textHeight) / 2;
  b.buttons = ButtonRow(b.width, b.height, labels.size(), buttonWidth);
  return b;
}

}  // namespace platform
