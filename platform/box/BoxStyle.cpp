// SPDX-License-Identifier: Zlib
#include "box/BoxStyle.h"

namespace platform {
namespace {

BoxIcon IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return BoxIcon::Error;
    case MB_ICONQUESTION: return BoxIcon::Question;
    case MB_ICONWARNING: return BoxIcon::Warning;
    case MB_ICONINFORMATION: return BoxIcon::Information;
    default: return BoxIcon::None;
  }
}

}  // namespace

BoxStyle BoxStyleOf(UINT style) {
  BoxStyle s;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: s.buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}; break;
    case MB_YESNO: s.buttons = {{IDYES, "Yes"}, {IDNO, "No"}}; break;
    default: s.buttons = {{IDOK, "OK"}}; break;
  }
  s.defaultButton = 0;
  s.cancelButton = s.buttons.size() - 1;
  s.icon = IconOf(style);
  return s;
}

int AnswerForKey(const BoxStyle& style, BoxKey key, size_t& focused) {
  const size_t count = style.buttons.size();
  if (focused >= count) focused = style.defaultButton;
  switch (key) {
    case BoxKey::Enter:
    case BoxKey::Space: return style.buttons[focused].answer;
    case BoxKey::Escape:
    case BoxKey::Close: return style.buttons[style.cancelButton].answer;
    case BoxKey::Next: focused = (focused + 1) % count; return 0;
    case BoxKey::Previous: focused = (focused + count - 1) % count; return 0;
  }
  return 0;
}

}  // namespace platform
