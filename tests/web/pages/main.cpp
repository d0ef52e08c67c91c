// SPDX-License-Identifier: Zlib
#include "vcl/Program.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, WinMain); }
