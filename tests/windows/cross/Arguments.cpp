// SPDX-License-Identifier: Zlib
// A program of only a WinMain that asks ParamCount and ParamStr: it must
// link for Windows, and prints what they answer, each argument's code page
// 1250 bytes in hex (one line each, ParamStr(ParamCount() + 1) last, which
// must be empty), for windows.arguments to compare. They answer at any time
// in the program's life: the count is asked for once by a static
// initialiser too, before WinMain and before anything else asked, and the
// program's name once more by a static object's destructor, after WinMain.
#include <cstdio>

#include "vcl/Vcl.h"

namespace {

void PrintHex(const AnsiString& text) {
  for (const char c : text.str()) std::printf("%02x", static_cast<unsigned char>(c));
  std::printf("\n");
}

// Made before anything asks for the arguments, so destroyed after whatever
// answers them was made.
struct AskedAtExit {
  ~AskedAtExit() {
    std::printf("exit=");
    PrintHex(ParamStr(0));
    std::fflush(stdout);
  }
} g_askedAtExit;

const int g_countBeforeWinMain = ParamCount();

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::printf("before=%d\n", g_countBeforeWinMain);
  std::printf("count=%d\n", ParamCount());
  for (int i = 0; i <= ParamCount() + 1; ++i) {
    std::printf("%d=", i);
    PrintHex(ParamStr(i));
  }
  return 0;
}
