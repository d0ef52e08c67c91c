// SPDX-License-Identifier: Zlib
// A program of only a WinMain that asks ParamCount and ParamStr: it must
// link for Windows, and prints what they answer, each argument's code page
// 1250 bytes in hex (one line each, ParamStr(ParamCount() + 1) last, which
// must be empty), for windows.arguments to compare.
#include <cstdio>

#include "vcl/Vcl.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::printf("count=%d\n", ParamCount());
  for (int i = 0; i <= ParamCount() + 1; ++i) {
    std::printf("%d=", i);
    const AnsiString argument = ParamStr(i);
    for (const char c : argument.str()) std::printf("%02x", static_cast<unsigned char>(c));
    std::printf("\n");
  }
  return 0;
}
