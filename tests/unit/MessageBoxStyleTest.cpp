// SPDX-License-Identifier: Zlib
// What each message box style shows and what each key answers, as a table.
#include "box/BoxStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::BoxIcon;
using platform::BoxKey;
using platform::BoxStyleOf;

std::vector<int> Answers(const platform::BoxStyle& s) {
  std::vector<int> out;
  for (const auto& b : s.buttons) out.push_back(b.answer);
  return out;
}

TEST(MessageBoxStyle, ButtonsAndTheAnswersOfEnterEscAndCloseFollowTheStyle) {
  const struct {
    UINT style;
    std::vector<int> buttons;
    int enter, escape;
  } cases[] = {
      {MB_OK, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, IDYES, IDNO},
      // Button sets the program never asks for show OK alone.
      {2, {IDOK}, IDOK, IDOK},
      {3, {IDOK}, IDOK, IDOK},
      {0x0F, {IDOK}, IDOK, IDOK},
      // Icon bits change no button.
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, IDNO},
      {MB_OKCANCEL | MB_ICONERROR, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const platform::BoxStyle s = BoxStyleOf(c.style);
    EXPECT_EQ(Answers(s), c.buttons);
    size_t focused = s.defaultButton;
    EXPECT_EQ(AnswerForKey(s, BoxKey::Enter, focused), c.enter);
    EXPECT_EQ(AnswerForKey(s, BoxKey::Space, focused), c.enter);
    EXPECT_EQ(AnswerForKey(s, BoxKey::Escape, focused), c.escape);
    EXPECT_EQ(AnswerForKey(s, BoxKey::Close, focused), c.escape);
    EXPECT_EQ(focused, s.defaultButton) << "answering keys leave the focus where it is";
  }
}

TEST(MessageBoxStyle, LabelsNameEachButton) {
  const auto yesNo = BoxStyleOf(MB_YESNO);
  EXPECT_EQ(std::string(yesNo.buttons[0].label), "Yes");
  EXPECT_EQ(std::string(yesNo.buttons[1].label), "No");
  const auto okCancel = BoxStyleOf(MB_OKCANCEL);
  EXPECT_EQ(std::string(okCancel.buttons[0].label), "OK");
  EXPECT_EQ(std::string(okCancel.buttons[1].label), "Cancel");
}

TEST(MessageBoxStyle, IconComesFromTheIconBits) {
  const struct {
    UINT style;
    BoxIcon icon;
  } cases[] = {
      {MB_OK, BoxIcon::None},
      {MB_ICONERROR, BoxIcon::Error},
      {MB_ICONQUESTION, BoxIcon::Question},
      {MB_ICONWARNING, BoxIcon::Warning},
      {MB_ICONINFORMATION | MB_OKCANCEL, BoxIcon::Information},
      // Values past the four icons show none.
      {0x50, BoxIcon::None},
      {0xF0, BoxIcon::None},
  };
  for (const auto& c : cases) EXPECT_EQ(BoxStyleOf(c.style).icon, c.icon) << c.style;
}

TEST(MessageBoxStyle, NextAndPreviousMoveTheFocusAroundTheRowAndEnterPressesTheFocusedButton) {
  const auto s = BoxStyleOf(MB_YESNO);
  const struct {
    std::vector<BoxKey> moves;
    size_t focused;
    int enter;
  } cases[] = {
      {{}, 0, IDYES},
      {{BoxKey::Next}, 1, IDNO},
      {{BoxKey::Next, BoxKey::Next}, 0, IDYES},
      {{BoxKey::Previous}, 1, IDNO},
      {{BoxKey::Next, BoxKey::Previous}, 0, IDYES},
  };
  for (const auto& c : cases) {
    size_t focused = s.defaultButton;
    for (BoxKey k : c.moves) EXPECT_EQ(AnswerForKey(s, k, focused), 0) << "a move answers nothing";
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(AnswerForKey(s, BoxKey::Enter, focused), c.enter);
    EXPECT_EQ(AnswerForKey(s, BoxKey::Escape, focused), IDNO) << "Esc does not follow the focus";
  }
  size_t alone = 0;
  EXPECT_EQ(AnswerForKey(BoxStyleOf(MB_OK), BoxKey::Next, alone), 0);
  EXPECT_EQ(alone, 0u) << "one button keeps the focus";
  size_t outside = 5;
  EXPECT_EQ(AnswerForKey(s, BoxKey::Space, outside), IDYES)
      << "a focus past the row falls back to the default";
}

}  // namespace
