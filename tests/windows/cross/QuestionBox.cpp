// SPDX-License-Identifier: Zlib
// A question box through the platform's message box (code page 1250 texts,
// a style of Yes and No buttons and a question icon); the program's exit
// code is the answer.
#include "api/TextBox.h"
#include "vcl/Vcl.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return platform::MessageBoxCp1250(nullptr, CaptionFromUtf8("Zapisać zmiany?").c_str(), "Pytanie",
                                    MB_YESNO | MB_ICONQUESTION);
}
