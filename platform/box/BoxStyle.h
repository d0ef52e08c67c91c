// SPDX-License-Identifier: Zlib
// What a message box's style bits ask for, whatever draws the box: its
// buttons, which of them Enter and Esc press, its icon, and the answer each
// key gives. It includes no SDL, so that its rules are checked without a
// display.
#pragma once

#include <cstddef>
#include <vector>

#include "api/Win32Types.h"

namespace platform {

enum class BoxIcon { None, Information, Question, Warning, Error };

struct BoxButton {
  int answer;         // IDOK, IDCANCEL, IDYES, IDNO
  const char* label;  // UTF-8
};

struct BoxStyle {
  std::vector<BoxButton> buttons;  // left to right, never empty
  size_t defaultButton = 0;        // has the focus when the box opens
  size_t cancelButton = 0;         // pressed by Esc and the close button
  BoxIcon icon = BoxIcon::None;
};

// MB_OK, MB_OKCANCEL and MB_YESNO; any other button set shows OK alone, as
// only those three are used. Esc answers Cancel, No, or OK for MB_OK.
BoxStyle BoxStyleOf(UINT style);

// What the user can do at the box from the keyboard or its frame.
enum class BoxKey { Enter, Space, Escape, Close, Next, Previous };

// The answer that `key` gives while the button `focused` has the focus, or
// 0 when the key only moves the focus (Next and Previous, around the row).
int AnswerForKey(const BoxStyle& style, BoxKey key, size_t& focused);

}  // namespace platform
