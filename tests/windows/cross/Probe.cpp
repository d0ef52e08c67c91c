// SPDX-License-Identifier: Zlib
// What another Windows program can see and do of the program under test,
// run by the tests in the same Wine prefix (the same window system):
//   sferon-probe text TITLE         prints the text of the top-level window
//                                   whose title starts with TITLE, then one
//                                   line per child window's text (a message
//                                   box's message)
//   sferon-probe client TITLE       prints its client area, as WIDTHxHEIGHT
//   sferon-probe close TITLE        posts WM_CLOSE to it
//   sferon-probe endsession TITLE   sends WM_QUERYENDSESSION, prints the
//                                   answer, then WM_ENDSESSION (ending)
//   sferon-probe size TITLE KIND WIDTH HEIGHT
//                                   sends a WM_SIZE of that kind and size,
//                                   whatever the window is
//   sferon-probe wheel TITLE DELTA COUNT
//                                   sends COUNT WM_MOUSEWHEEL of DELTA each,
//                                   as a precision touchpad does
// Output is UTF-8. Exit code 2 when no such window is there.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::wstring TextOf(HWND window) {
  wchar_t buffer[4096] = L"";
  GetWindowTextW(window, buffer, 4096);
  return buffer;
}

struct Search {
  std::wstring prefix;
  HWND found = nullptr;
};

HWND FindByTitle(const std::wstring& prefix) {
  Search search{prefix};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(window) || TextOf(window).rfind(s->prefix, 0) != 0) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Print(const std::wstring& line) {
  const std::string text = Utf8(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int main() {
  // Lines end as they do in the texts, without a carriage return added.
  _setmode(_fileno(stdout), _O_BINARY);
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    std::fprintf(stderr, "usage: sferon-probe text|client|close|endsession|size|wheel TITLE [NUMBERS]\n");
    return 1;
  }
  const auto number = [&](int i) { return i < argc ? std::wcstol(argv[i], nullptr, 10) : 0L; };
  const std::wstring command = argv[1];
  const HWND window = FindByTitle(argv[2]);
  if (!window) {
    std::fprintf(stderr, "no window titled so\n");
    return 2;
  }
  if (command == L"text") {
    Print(TextOf(window));
    EnumChildWindows(
        window,
        [](HWND child, LPARAM) -> BOOL {
          Print(TextOf(child));
          return TRUE;
        },
        0);
  } else if (command == L"client") {
    RECT r{0, 0, 0, 0};
    GetClientRect(window, &r);
    Print(std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top));
  } else if (command == L"close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else if (command == L"endsession") {
    const LRESULT answer = SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
    Print(answer ? L"may end" : L"refused");
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
  } else if (command == L"size") {
    SendMessageW(window, WM_SIZE, static_cast<WPARAM>(number(3)),
                 MAKELPARAM(static_cast<WORD>(number(4)), static_cast<WORD>(number(5))));
  } else if (command == L"wheel") {
    RECT r{0, 0, 0, 0};
    GetWindowRect(window, &r);
    const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (long i = 0; i < number(4); ++i)
      SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(number(3)))),
                   middle);
  } else {
    return 1;
  }
  std::fflush(stdout);
  return 0;
}
