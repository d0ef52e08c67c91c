// SPDX-License-Identifier: Zlib
#include "web/WebKeys.h"

#include <cstring>

namespace platform {
namespace {

struct Named {
  const char* code;
  WORD virtualKey;
  int scancode;
};

constexpr Named kNamed[] = {
    {"Enter", VK_RETURN, 40},
    {"Escape", VK_ESCAPE, 41},
    {"Backspace", VK_BACK, 42},
    {"Tab", VK_TAB, 43},
    {"Space", VK_SPACE, 44},
    {"Minus", VK_OEM_MINUS, 45},
    {"Equal", VK_OEM_PLUS, 46},
    {"BracketLeft", VK_OEM_4, 47},
    {"BracketRight", VK_OEM_6, 48},
    {"Backslash", VK_OEM_5, 49},
    {"Semicolon", VK_OEM_1, 51},
    {"Quote", VK_OEM_7, 52},
    {"Backquote", VK_OEM_3, 53},
    {"Comma", VK_OEM_COMMA, 54},
    {"Period", VK_OEM_PERIOD, 55},
    {"Slash", VK_OEM_2, 56},
    {"CapsLock", VK_CAPITAL, 57},
    {"PrintScreen", VK_SNAPSHOT, 70},
    {"ScrollLock", VK_SCROLL, 71},
    {"Pause", VK_PAUSE, 72},
    {"Insert", VK_INSERT, 73},
    {"Home", VK_HOME, 74},
    {"PageUp", VK_PRIOR, 75},
    {"Delete", VK_DELETE, 76},
    {"End", VK_END, 77},
    {"PageDown", VK_NEXT, 78},
    {"ArrowRight", VK_RIGHT, 79},
    {"ArrowLeft", VK_LEFT, 80},
    {"ArrowDown", VK_DOWN, 81},
    {"ArrowUp", VK_UP, 82},
    {"NumLock", VK_NUMLOCK, 83},
    {"NumpadDivide", VK_DIVIDE, 84},
    {"NumpadMultiply", VK_MULTIPLY, 85},
    {"NumpadSubtract", VK_SUBTRACT, 86},
    {"NumpadAdd", VK_ADD, 87},
    {"NumpadEnter", VK_RETURN, 88},
    {"NumpadDecimal", VK_DECIMAL, 99},
    {"IntlBackslash", VK_OEM_102, 100},
    {"ContextMenu", VK_APPS, 101},
    {"Help", VK_HELP, 117},
    {"ControlLeft", VK_CONTROL, 224},
    {"ShiftLeft", VK_SHIFT, 225},
    {"AltLeft", VK_MENU, 226},
    {"MetaLeft", VK_LWIN, 227},
    {"ControlRight", VK_CONTROL, 228},
    {"ShiftRight", VK_SHIFT, 229},
    {"AltRight", VK_MENU, 230},
    {"MetaRight", VK_RWIN, 231},
};

bool StartsWith(const char* s, const char* prefix, const char*& rest) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(s, prefix, n) != 0) return false;
  rest = s + n;
  return true;
}

// A whole number of one or two digits and nothing after; -1 otherwise.
int Number(const char* s) {
  if (s[0] < '0' || s[0] > '9') return -1;
  if (s[1] == 0) return s[0] - '0';
  if (s[1] < '0' || s[1] > '9' || s[2] != 0 || s[0] == '0') return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

}  // namespace

WebKey KeyOfCode(const char* code) {
  if (!code) return {};
  const char* rest = nullptr;
  if (StartsWith(code, "Key", rest) && rest[0] >= 'A' && rest[0] <= 'Z' && rest[1] == 0)
    return {static_cast<WORD>(rest[0]), 4 + (rest[0] - 'A')};
  if (StartsWith(code, "Digit", rest) && Number(rest) >= 0 && Number(rest) <= 9) {
    const int d = Number(rest);
    return {static_cast<WORD>('0' + d), d == 0 ? 39 : 29 + d};
  }
  if (StartsWith(code, "Numpad", rest) && Number(rest) >= 0 && Number(rest) <= 9) {
    const int d = Number(rest);
    return {static_cast<WORD>(VK_NUMPAD0 + d), d == 0 ? 98 : 88 + d};
  }
  if (StartsWith(code, "F", rest) && Number(rest) >= 1 && Number(rest) <= 24) {
    const int f = Number(rest);
    return {static_cast<WORD>(VK_F1 + f - 1), f <= 12 ? 57 + f : 104 + f - 13};
  }
  for (const Named& n : kNamed)
    if (std::strcmp(code, n.code) == 0) return {n.virtualKey, n.scancode};
  return {};
}

}  // namespace platform
